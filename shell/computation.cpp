// The command "开始计算": the confirmation, MAIN with the window's steps
// after the analysis, and the error path; and the window side of the raw
// data reader.
#include "shell/computation.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <exception>

#include "model/driver.h"
#include "model/errors.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/busy_cursor.h"
#include "shell/dialogs.h"
#include "shell/frmain.h"

namespace korvel {

namespace {

const QString kComputationTitle = QStringLiteral("计算出错：");

// The window's steps of MAIN. They run inside MAIN's error trap, so a
// failure here takes the same error path as one of the analysis.
class WindowHooks : public MainHooks {
  public:
    WindowHooks(Frmain& w, Report& report, BusyCursor& busy)
        : w_(w), report_(report), busy_(busy) {}

    // The report stands in both panes before the layout changes, as if
    // each line had been written into them; one update per pane.
    void baselayout() override {
        const QString text = paneText(report_);
        report_.clear();
        w_.Tsend->setPlainText(text);
        w_.Tsend1->setPlainText(text);
        w_.baselayout();
    }

    void showRawData(const std::string& text) override {
        w_.Tsend2->setPlainText(paneText(text));
        w_.Tsend2->setVisible(true);
    }

    void showResults() override {
        w_.L1->setText(QStringLiteral("结果输出"));
        w_.Frmplan->setVisible(false);
        w_.Picout->setVisible(true);
    }

    void reportError(const std::string& reason) override {
        busy_.end();
        w_.dialogs().message(QStringLiteral("数据有误，请你检查！"), kComputationTitle,
                             MsgIcon::Critical, MsgButtons::Ok, QString::fromStdString(reason));
        w_.Tsend->setPlainText(QString());
        w_.Tsend1->setPlainText(QString());
    }

  private:
    Frmain& w_;
    Report& report_;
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
    {
        BusyCursor busy;
        Report report;
        WindowHooks hooks(*this, report, busy);
        hasReport_ = MAIN(frame, report, hooks);
    }
    Comend->setEnabled(false);
    Comsee_Click();
}

void Frmain::giandata() {
    Tsend->setPlainText(Tsend2->toPlainText());
    headingsToFrame();
    QString reason;
    bool failed = false;
    try {
        korvel::giandata(frame, Tsend->toPlainText().toStdString());
    } catch (const FormatError& e) {
        failed = true;
        reason = QString::fromStdString(e.what());
    } catch (const std::exception& e) {
        failed = true;
        reason = QStringLiteral("内部错误：") + QString::fromStdString(e.what());
    }
    headingsFromFrame();
    if (failed) {
        dialogs_.message(QStringLiteral("数据格式有误，请你检查！"), kComputationTitle,
                         MsgIcon::Critical, MsgButtons::Ok, reason);
    }
}

}  // namespace korvel
