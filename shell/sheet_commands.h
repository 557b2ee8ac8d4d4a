// The illustrated calculation sheet in the file menu: "导出图文计算书(PDF)…"
// (mnusheet) saves it as a PDF file, "打印图文计算书…" (mnusheetprint)
// prints the same pages. Both are enabled while the sheet of the last
// completed computation is kept: from its end until a failed computation
// or a new start.
#pragma once

#include <QString>
#include <memory>

#include "ui/report_text.h"

namespace korvel {

class Dialogs;
class FileDialogControl;
class Printer;
struct Frame;
class InfluenceLine;
struct MenuControls;
struct SheetInput;

class SheetCommands {
  public:
    SheetCommands(MenuControls& menus, FileDialogControl& sfile, Dialogs& dialogs,
                  Printer& printer);
    ~SheetCommands();
    SheetCommands(const SheetCommands&) = delete;
    SheetCommands& operator=(const SheetCommands&) = delete;

    // A computation ended. On success keeps the sheet of `frame` with its
    // `report` and the time of day now, and enables both items; a failure
    // drops the sheet and disables them.
    void computationEnded(const Frame& frame, bool succeeded, const ReportText& report);
    // The influence line drawn in the picture window (null: none): the sheet
    // kept gets its page after the reactions.
    void setInfluence(std::shared_ptr<const InfluenceLine> line, const QString& summary);
    // A new start: drops the sheet and disables both items.
    void reset();
    bool hasSheet() const { return sheet_ != nullptr; }

    void mnusheet_Click();
    void mnusheetprint_Click();

  private:
    void keep(std::unique_ptr<SheetInput> sheet);

    MenuControls& menus_;
    FileDialogControl& sfile_;
    Dialogs& dialogs_;
    Printer& printer_;
    // The sheet with its report's text, converted on first use.
    const SheetInput& sheet();

    std::unique_ptr<SheetInput> sheet_;
    ReportText report_;  // the report's text until the sheet takes it
};

}  // namespace korvel
