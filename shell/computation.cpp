// The command "开始计算": the confirmation, MAIN with the window's steps
// after the analysis, and the error path; and the window side of the raw
// data reader.
#include "shell/computation.h"

#include <sys/mman.h>

#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextEdit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include "analysis/driver.h"
#include "model/errors.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"
#include "shell/computation_progress.h"
#include "ui/busy_cursor.h"
#include "ui/controls.h"
#include "ui/dialogs.h"
#include "ui/frame_document.h"
#include "ui/mirror_pane.h"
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

    WindowHooks(Parts parts, Report& report, ComputationCommand& command, BusyCursor& busy,
                ComputationProgress& progress)
        : p_(parts), report_(report), command_(command), busy_(busy), progress_(progress) {}

    void loadCaseDone(int done, int total) override { progress_.loadCaseDone(done, total); }

    // The report goes into Tsend1 only once the panes have their final
    // size (after the raw data and the pane toggle, in showResults), so the
    // long text is laid out once; the hidden mirror Tsend keeps it until it
    // is read.
    void showReport(ReportSink&) override {
        progress_.showingReport();
        text_ = paneText(report_);
        // The editor numbers the empty line after the last line end too.
        lines_ = static_cast<qsizetype>(report_.lineCount()) + 1;
        report_.clear();
        static_cast<MirrorPane*>(p_.c.Tsend)->setPendingText(text_);
    }

    void baselayout() override { p_.baselayout(); }

    void showRawData(const std::string& text) override {
        p_.c.Tsend2->setPlainText(paneText(text));
        p_.c.Tsend2->setVisible(true);
    }

    void showResults() override {
        p_.c.L1->setText(QStringLiteral("结果输出"));
        p_.frmplan.setVisible(false);
        p_.c.Picout->setVisible(true);
        p_.togglePanes();
        panesToggled_ = true;
        static_cast<RawTextEdit*>(p_.c.Tsend1)->setTextOfLines(text_, lines_);
        text_.clear();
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
    Report& report_;  // the buffer MAIN writes into
    QString text_;    // the report, from showReport until showResults
    qsizetype lines_ = 0;
    bool panesToggled_ = false;
    ComputationCommand& command_;
    BusyCursor& busy_;
    ComputationProgress& progress_;
};

// Whether the 8 bytes at `p` are ASCII without a CR (copied as they are).
bool plainAscii8(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, sizeof w);
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const std::uint64_t cr = w ^ (kOnes * '\r');  // a zero byte where a CR was
    return (w & kHigh) == 0 && ((cr - kOnes) & ~cr & kHigh) == 0;
}

// Writes the UTF-8 `bytes` at `out` as UTF-16 with each CR LF as LF and
// returns the end; at most one UTF-16 unit per byte. The report is nearly
// all ASCII, copied unit by unit; the runs of other bytes go to the decoder
// (a run holds whole characters, since no byte of a multi-byte one is ASCII).
QChar* appendPaneText(QChar* out, std::string_view bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    while (p < end) {
        if (end - p >= 8 && plainAscii8(p)) {
            for (int i = 0; i < 8; ++i) out[i] = QLatin1Char(p[i]);
            out += 8;
            p += 8;
            continue;
        }
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            if (byte != '\r' || p + 1 == end || p[1] != '\n') *out++ = QLatin1Char(*p);
            ++p;
            continue;
        }
        const char* const run = p;
        while (p < end && static_cast<unsigned char>(*p) >= 0x80) ++p;
        out = decoder.appendToBuffer(out, QByteArrayView(run, p - run));
    }
    return out;
}

// A text of tens of megabytes is written once from end to end: backed by
// the system's large pages (where it offers them on request), it is faulted
// in by the two megabytes rather than by the four kilobytes.
void backWithLargePages(void* data, std::size_t bytes) {
    constexpr std::uintptr_t kLarge = std::uintptr_t{2} << 20;
    if (bytes < 4 * kLarge) return;
    const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kLarge - 1) & ~(kLarge - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(kLarge - 1);
    if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

}  // namespace

QString paneText(const std::string& text) {
    QString pane(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    pane.truncate(appendPaneText(pane.data(), text) - pane.constData());
    return pane;
}

// Straight into the text the pane takes, chunk by chunk (each chunk ends
// with a whole line, so no line end is split).
QString paneText(const Report& report) {
    QString pane(static_cast<qsizetype>(report.size()), Qt::Uninitialized);
    backWithLargePages(pane.data(), static_cast<std::size_t>(pane.size()) * sizeof(QChar));
    QChar* out = pane.data();
    for (const std::string& chunk : report.chunks()) out = appendPaneText(out, chunk);
    pane.truncate(out - pane.constData());
    return pane;
}

ComputationCommand::ComputationCommand(PicoutControls& controls, QFrame& frmplan,
                                       FrameDocument& document, Dialogs& dialogs,
                                       ComputationHooks hooks)
    : c_(controls),
      frmplan_(frmplan),
      document_(document),
      frame_(document.frame),
      dialogs_(dialogs),
      hooks_(std::move(hooks)) {}

// The panes are emptied before the message, and a raw data text typed on
// the classic road is given back to Tsend1 with the faulty line marked, so
// the user reads the reason beside the line it names.
void ComputationCommand::showComputationError(const QString& reason, const ErrorPlace& place) {
    computationFailed_ = true;
    c_.Tsend->setPlainText(QString());
    c_.Tsend1->setPlainText(classicText_.value_or(QString()));
    // Given back as it was: text typed since the last load or save still
    // counts as unsaved work.
    c_.Tsend1->document()->setModified(classicText_ && classicTextTyped_);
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
    c_.Tsend1->setPlainText(QString());
    hooks_.headingsToFrame();
    computationFailed_ = false;
    bool ok = false;
    bool toggled = false;
    {
        BusyCursor busy;
        ComputationProgress progress(c_.Picout->window());
        Report report;
        WindowHooks hooks({c_, frmplan_, document_, hooks_.baselayout, hooks_.togglePanes}, report,
                          *this, busy, progress);
        ok = MAIN(frame_, report, hooks);
        toggled = hooks.panesToggled();
    }
    document_.setReport(ok);
    if (ok) document_.computationHasEnded(true);
    c_.Comend->setEnabled(false);
    if (!toggled) hooks_.togglePanes();
    // The typed text is back in Tsend1: one correction and "输入完毕" again.
    if (computationFailed_ && classicText_) {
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

void ComputationCommand::giandata() {
    c_.Tsend->setPlainText(c_.Tsend2->toPlainText());
    hooks_.headingsToFrame();
    QString reason;
    ErrorPlace place;
    bool failed = false;
    try {
        korvel::giandata(frame_, c_.Tsend->toPlainText().toStdString(), recordLines_);
        frame_.dataValid = 1;
    } catch (const FormatError& e) {
        failed = true;
        reason = QString::fromStdString(e.what());
        place = e.place();
    } catch (const std::exception& e) {
        failed = true;
        reason = QStringLiteral("内部错误：") + QString::fromStdString(e.what());
    }
    hooks_.headingsFromFrame();
    document_.modelWasRead(failed ? reason : QString());
    if (failed) {
        // The text read is the one in Tsend1 ("输入完毕" copied it).
        if (c_.Tsend1->toPlainText() == c_.Tsend2->toPlainText()) markFault(place);
        dialogs_.message(QStringLiteral("数据格式有误，请你检查！"), kComputationTitle,
                         MsgIcon::Critical, MsgButtons::Ok, reason);
    }
}

}  // namespace korvel
