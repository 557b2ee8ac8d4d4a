// The command "开始计算" and the window side of the raw data reader, and
// the texts they show in the panes.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "model/errors.h"
#include "rawdata/record_lines.h"

class QFrame;

namespace korvel {

class Dialogs;
class FrameDocument;
struct PicoutControls;

// What the computation asks of the window around it.
struct ComputationHooks {
    std::function<void()> baselayout;
    // The pane toggle "Comsee", pressed once a computation ended.
    std::function<void()> togglePanes;
    // A computation begins (true) and ends (false).
    std::function<void(bool)> computing;
};

class ComputationCommand {
  public:
    // The computation tells `document` how it ended.
    ComputationCommand(PicoutControls& controls, QFrame& frmplan, FrameDocument& document,
                       Dialogs& dialogs, ComputationHooks hooks);

    void Commdf_Click();
    // Reads the raw data text of Tsend2 into the model (through Tsend, as
    // "输入完毕" copied it there); returns whether it was read. A text that
    // cannot be read is reported ("数据格式有误，请你检查！") with its faulty
    // line marked.
    bool giandata();
    // Computes the raw data text typed on the classic road; `typed` tells
    // whether it had been typed since it was last loaded or saved. A
    // failure gives the text back to Tsend1.
    void computeTyped(const QString& text, bool typed);
    // The error path of a computation: empties the report panes, gives a
    // raw data text computed on the classic road back to Tsend1 with the
    // faulty line marked, and shows "数据有误，请你检查！" with the reason.
    void showComputationError(const QString& reason, const ErrorPlace& place);
    // Leads the user to `place` in the raw data text in Tsend1.
    void markFault(const ErrorPlace& place);

  private:
    PicoutControls& c_;
    QFrame& frmplan_;
    FrameDocument& document_;
    Dialogs& dialogs_;
    ComputationHooks hooks_;
    // The line of each row of the raw data text read last.
    RecordLines recordLines_;
    // The raw data text of a computation started by "输入完毕", while it runs.
    std::optional<QString> classicText_;
    // Whether that text had been typed since it was last loaded or saved.
    bool classicTextTyped_ = false;

    void readFailed(const QString& reason, const ErrorPlace& place);
};

}  // namespace korvel
