// The file menu: loading a raw data file into the panes, saving the raw
// data and the report, printing, and leaving the program.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "ui/frame_document.h"

class QMimeData;

namespace korvel {

class Dialogs;
class FileDialogControl;
class Printer;
struct PicoutControls;

// The local `.dat` file that `data` carries (a single dropped file), or an
// empty text.
QString droppedDataFile(const QMimeData* data);

// What the file commands ask of the window around them.
struct FileHooks {
    // The two-pane arrangement of the classic input, taken by a loaded file.
    std::function<void()> twoPaneFrame;
    // Ends the program once the user agreed.
    std::function<void()> endProgram;
};

class FileCommands {
  public:
    FileCommands(PicoutControls& controls, FileDialogControl& sfile, FrameDocument& document,
                 Dialogs& dialogs, Printer& printer, FileHooks hooks);

    void mnudata_Click();
    void mnusaved_Click();
    void mnusave_Click();
    void mnuprint_Click();
    void mnuexit_Click();
    // Loads a raw data file as "置入数据文件(&I)" does after its dialog; a
    // file that cannot be read is reported and changes nothing. Returns
    // whether the file was loaded.
    bool loadDataFile(const QString& fileName);
    // Whether leaving the program may go on: asks "您要存盘吗？" when work
    // would be lost. Yes saves that work and Cancel stays; both return
    // false, and the program keeps running. No returns true.
    bool mayEndProgram();
    // Returns true when the program was ended; false when it keeps running
    // because the user chose to save first or to stay.
    bool exitCommand();

  private:
    // Runs a file operation; an error it throws is caught here alone, told
    // to the user under `headline`, and leaves panes and flags unchanged.
    // Returns whether the operation succeeded.
    bool attempt(const QString& headline, const std::function<void()>& operation);
    // The raw data text of the guided input as far as it went, or nothing
    // when it cannot be written (told to the user).
    std::optional<QString> guidedText();
    void saveWork(FrameDocument::UnsavedWork work);
    void saveRawText(const QString& text);
    bool saveThroughTsend(const QString& title, const QString& filter, const QString& text,
                          const QString& suffix = {});

    PicoutControls& c_;
    FileDialogControl& sfile_;
    FrameDocument& document_;
    Dialogs& dialogs_;
    Printer& printer_;
    FileHooks hooks_;
};

}  // namespace korvel
