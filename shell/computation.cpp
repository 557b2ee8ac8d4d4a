// The command "开始计算": the confirmation, MAIN with the window's steps
// after the analysis, and the error path; and the window side of the raw
// data reader.
#include "shell/computation.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <exception>

#include "analysis/driver.h"
#include "graph/frmgraph.h"
#include "model/errors.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/frmain.h"
#include "ui/busy_cursor.h"
#include "ui/dialogs.h"
#include "ui/mirror_pane.h"
#include "ui/raw_text_edit.h"

namespace korvel {

namespace {

const QString kComputationTitle = QStringLiteral("计算出错：");

// The window's steps of MAIN. They run inside MAIN's error trap, so a
// failure here takes the same error path as one of the analysis.
class WindowHooks : public MainHooks {
  public:
    WindowHooks(Frmain& w, BusyCursor& busy) : w_(w), busy_(busy) {}

    // The report reaches the panes after the layout changed, so the long
    // text is laid out once at the pane's final size; the hidden mirror
    // Tsend keeps it until it is read.
    void showReport(Report& report) override {
        const QString text = paneText(report);
        report.clear();
        w_.mirror()->setPendingText(text);
        w_.Tsend1->setPlainText(text);
    }

    void baselayout() override { w_.baselayout(); }

    void showRawData(const std::string& text) override {
        w_.Tsend2->setPlainText(paneText(text));
        w_.Tsend2->setVisible(true);
    }

    void showResults() override {
        w_.L1->setText(QStringLiteral("结果输出"));
        w_.Frmplan->setVisible(false);
        w_.Picout->setVisible(true);
    }

    void reportError(const std::string& reason, const ErrorPlace& place) override {
        busy_.end();
        w_.graphWindow().computationEnded(w_.frame, false, place, QString::fromStdString(reason));
        w_.showComputationError(QString::fromStdString(reason), place);
    }

  private:
    Frmain& w_;
    BusyCursor& busy_;
};

}  // namespace

QString paneText(const std::string& text) {
    QString pane = QString::fromStdString(text);
    pane.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return pane;
}

// Chunk by chunk: each chunk ends with a whole line, so no line end is split.
QString paneText(const Report& report) {
    QString pane;
    pane.reserve(static_cast<qsizetype>(report.size()));
    for (const std::string& chunk : report.chunks()) pane += paneText(chunk);
    return pane;
}

// The panes are emptied before the message, and a raw data text typed on
// the classic road is given back to Tsend1 with the faulty line marked, so
// the user reads the reason beside the line it names.
void Frmain::showComputationError(const QString& reason, const ErrorPlace& place) {
    computationFailed_ = true;
    Tsend->setPlainText(QString());
    Tsend1->setPlainText(classicText_.value_or(QString()));
    // Given back as it was: text typed since the last load or save still
    // counts as unsaved work.
    Tsend1->document()->setModified(classicText_ && classicTextTyped_);
    if (classicText_) markFault(place);
    dialogs_.message(QStringLiteral("数据有误，请你检查！"), kComputationTitle, MsgIcon::Critical,
                     MsgButtons::Ok, reason);
}

void Frmain::markFault(const ErrorPlace& place) {
    rawPane()->markFault(recordLines_.lineOf(place), place.line > 0 ? place.field : 0);
}

RawTextEdit* Frmain::rawPane() const { return static_cast<RawTextEdit*>(Tsend1); }
MirrorPane* Frmain::mirror() const { return static_cast<MirrorPane*>(Tsend); }
QString Frmain::tsendText() { return mirror()->text(); }

void Frmain::Commdf_Click() {
    const MsgAnswer answer =
        dialogs_.message(QStringLiteral("核对完毕，开始计算？"), QStringLiteral("开始计算"),
                         MsgIcon::Information, MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) {
        Comend->setEnabled(true);
        return;
    }
    Tsend->setPlainText(QString());
    Tsend1->setPlainText(QString());
    headingsToFrame();
    computationFailed_ = false;
    {
        BusyCursor busy;
        Report report;
        WindowHooks hooks(*this, busy);
        hasReport_ = MAIN(frame, report, hooks);
    }
    if (hasReport_) graphWindow().computationEnded(frame, true);
    Comend->setEnabled(false);
    Comsee_Click();
    // The typed text is back in Tsend1: one correction and "输入完毕" again.
    if (computationFailed_ && classicText_) {
        Comend->setEnabled(true);
        Tsend1->setFocus();
        Tsend1->ensureCursorVisible();
    }
}

void Frmain::giandata() {
    Tsend->setPlainText(Tsend2->toPlainText());
    headingsToFrame();
    QString reason;
    ErrorPlace place;
    bool failed = false;
    try {
        korvel::giandata(frame, Tsend->toPlainText().toStdString(), recordLines_);
    } catch (const FormatError& e) {
        failed = true;
        reason = QString::fromStdString(e.what());
        place = e.place();
    } catch (const std::exception& e) {
        failed = true;
        reason = QStringLiteral("内部错误：") + QString::fromStdString(e.what());
    }
    headingsFromFrame();
    graphWindow().modelRead(frame, failed ? reason : QString());
    if (failed) {
        // The text read is the one in Tsend1 ("输入完毕" copied it).
        if (Tsend1->toPlainText() == Tsend2->toPlainText()) markFault(place);
        dialogs_.message(QStringLiteral("数据格式有误，请你检查！"), kComputationTitle,
                         MsgIcon::Critical, MsgButtons::Ok, reason);
    }
}

}  // namespace korvel
