// The command "开始计算": the confirmation, MAIN with the window's steps
// after the analysis, and the error path; and the window side of the raw
// data reader.
#include "shell/computation.h"

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "analysis/driver.h"
#include "model/errors.h"
#include "rawdata/raw_reader.h"
#include "shell/computation_progress.h"
#include "shell/pane_report.h"
#include "ui/busy_cursor.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/frame_document.h"
#include "ui/mirror_pane.h"
#include "ui/pane_text.h"
#include "ui/raw_text_edit.h"

namespace korvel {

namespace {

const QString kComputationTitle = QStringLiteral("计算出错：");

// The window's steps of MAIN. They run inside MAIN's error trap, so a
// failure here takes the same error path as one of the analysis.
class WindowHooks : public MainHooks {
  public:
    struct Parts {
        PicoutControls& c;
        QFrame& frmplan;
        FrameDocument& document;
        std::function<void()>& baselayout;
        std::function<void()>& togglePanes;
    };

    WindowHooks(Parts parts, PaneReport& report, ComputationCommand& command, BusyCursor& busy,
                ComputationProgress& progress)
        : p_(parts), report_(report), command_(command), busy_(busy), progress_(progress) {}

    void loadCaseDone(int done, int total) override { progress_.loadCaseDone(done, total); }

    // The report's document is built beside the computation (PaneReport);
    // it goes into Tsend1 only once the panes have their final size (after
    // the raw data and the pane toggle, in showResults), so the long text is
    // laid out once; the hidden mirror Tsend keeps its text until it is read.
    void showReport(ReportSink&) override {
        progress_.showingReport();
        // The editor numbers the empty line after the last line end too.
        lines_ = static_cast<qsizetype>(report_.lineCount()) + 1;
        PaneReport::Shown shown = report_.finish([this] { progress_.showingReport(); });
        document_ = std::move(shown.document);
        static_cast<MirrorPane*>(p_.c.Tsend)->setPendingText(shown.text);
    }

    void baselayout() override { p_.baselayout(); }

    void showRawData(const std::string& text) override {
        const QString pane = paneText(text);
        p_.document.rawDataWritten(pane);
        p_.c.Tsend2->setPlainText(pane);
        p_.c.Tsend2->setVisible(true);
    }

    void showResults() override {
        p_.c.L1->setText(QStringLiteral("结果输出"));
        p_.frmplan.setVisible(false);
        p_.c.Picout->setVisible(true);
        p_.togglePanes();
        panesToggled_ = true;
        p_.document.replaceDocument(std::move(document_), static_cast<long>(lines_));
    }

    void reportError(const std::string& reason, const ErrorPlace& place) override {
        busy_.end();
        progress_.finish();
        p_.document.computationHasEnded(false, place, QString::fromStdString(reason));
        command_.showComputationError(QString::fromStdString(reason), place);
    }

    // Whether the panes were toggled (a failure before leaves it to the
    // command).
    bool panesToggled() const { return panesToggled_; }

  private:
    Parts p_;
    PaneReport& report_;                       // where MAIN writes
    std::unique_ptr<QTextDocument> document_;  // the report, from showReport until showResults
    qsizetype lines_ = 0;
    bool panesToggled_ = false;
    ComputationCommand& command_;
    BusyCursor& busy_;
    ComputationProgress& progress_;
};

// Tells the window that a computation runs, for as long as it runs.
class Computing {
  public:
    explicit Computing(const std::function<void(bool)>& hook) : hook_(hook) {
        if (hook_) hook_(true);
    }
    ~Computing() {
        if (hook_) hook_(false);
    }
    Computing(const Computing&) = delete;
    Computing& operator=(const Computing&) = delete;

  private:
    const std::function<void(bool)>& hook_;
};

}  // namespace

ComputationCommand::ComputationCommand(PicoutControls& controls, QFrame& frmplan,
                                       FrameDocument& document, Dialogs& dialogs,
                                       ComputationHooks hooks)
    : c_(controls),
      frmplan_(frmplan),
      document_(document),
      dialogs_(dialogs),
      hooks_(std::move(hooks)) {}

// The panes are emptied before the message, and a raw data text typed on
// the classic road is given back to Tsend1 with the faulty line marked, so
// the user reads the reason beside the line it names.
void ComputationCommand::showComputationError(const QString& reason, const ErrorPlace& place) {
    c_.Tsend->setPlainText(QString());
    // Given back as it was: text typed since the last load or save still
    // counts as unsaved work.
    document_.replaceText(classicText_.value_or(QString()), classicText_ && classicTextTyped_);
    if (classicText_) markFault(place);
    dialogs_.message(QStringLiteral("数据有误，请你检查！"), kComputationTitle, MsgIcon::Critical,
                     MsgButtons::Ok, reason);
}

void ComputationCommand::markFault(const ErrorPlace& place) {
    static_cast<RawTextEdit*>(c_.Tsend1)->markFault(recordLines_.lineOf(place),
                                                    place.line > 0 ? place.field : 0);
}

void ComputationCommand::Commdf_Click() {
    const MsgAnswer answer =
        dialogs_.message(QStringLiteral("核对完毕，开始计算？"), QStringLiteral("开始计算"),
                         MsgIcon::Information, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) {
        c_.Comend->setEnabled(true);
        return;
    }
    c_.Tsend->setPlainText(QString());
    document_.replaceText(QString());
    bool ok = false;
    bool toggled = false;
    {
        const Computing computing(hooks_.computing);
        BusyCursor busy;
        ComputationProgress progress(c_.Picout->window());
        PaneReport report(document_.text().defaultFont());
        WindowHooks hooks({c_, frmplan_, document_, hooks_.baselayout, hooks_.togglePanes}, report,
                          *this, busy, progress);
        ok = document_.compute([&](Frame& frame) { return MAIN(frame, report, hooks); });
        toggled = hooks.panesToggled();
    }
    document_.setReport(ok);
    if (ok) document_.computationHasEnded(true);
    c_.Comend->setEnabled(false);
    if (!toggled) hooks_.togglePanes();
    // The typed text is back in Tsend1: one correction and "输入完毕" again.
    if (!ok && classicText_) {
        c_.Comend->setEnabled(true);
        c_.Tsend1->setFocus();
        c_.Tsend1->ensureCursorVisible();
    }
}

void ComputationCommand::computeTyped(const QString& text, bool typed) {
    classicTextTyped_ = typed;
    // Kept while the computation runs: a failure gives it back to Tsend1.
    classicText_ = text;
    Commdf_Click();
    classicText_.reset();
}

// The reader's errors are caught here alone: a text that cannot be read
// is a FormatError with its place; anything else is an internal error.
bool ComputationCommand::giandata() {
    c_.Tsend->setPlainText(c_.Tsend2->toPlainText());
    try {
        document_.read(c_.Tsend->toPlainText().toStdString(), recordLines_);
        return true;
    } catch (const FormatError& e) {
        readFailed(QString::fromStdString(e.what()), e.place());
    } catch (const std::exception& e) {
        readFailed(QStringLiteral("内部错误：") + QString::fromStdString(e.what()), {});
    }
    return false;
}

void ComputationCommand::readFailed(const QString& reason, const ErrorPlace& place) {
    document_.readFailed(reason);
    // The text read is the one in Tsend1 ("输入完毕" copied it).
    if (document_.plainText() == c_.Tsend2->toPlainText()) markFault(place);
    dialogs_.message(QStringLiteral("数据格式有误，请你检查！"), kComputationTitle,
                     MsgIcon::Critical, MsgButtons::Ok, reason);
}

}  // namespace korvel
