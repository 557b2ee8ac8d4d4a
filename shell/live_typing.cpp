#include "shell/live_typing.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>
#include <string>
#include <vector>

#include "rawdata/live_reading.h"
#include "ui/controls.h"
#include "ui/frame_document.h"
#include "ui/raw_text_edit.h"

namespace korvel {

namespace {

const QString kFaultStyle = QStringLiteral("color: rgb(200, 0, 0);");

RawTextEdit* pane(const PicoutControls& c) { return static_cast<RawTextEdit*>(c.Tsend1); }

QString count(double n) { return QString::number(static_cast<long long>(n)); }

}  // namespace

LiveTyping::LiveTyping(PicoutControls& controls, FrameDocument& document, QObject* parent)
    : QObject(parent),
      c_(controls),
      document_(document),
      pause_(new QTimer(this)),
      cursorPause_(new QTimer(this)) {
    pause_->setSingleShot(true);
    pause_->setInterval(kPauseMs);
    cursorPause_->setSingleShot(true);
    cursorPause_->setInterval(kCursorPauseMs);
    connect(pause_, &QTimer::timeout, this, &LiveTyping::readNow);
    connect(cursorPause_, &QTimer::timeout, this, &LiveTyping::followCursor);
    connect(c_.Tsend1, &QPlainTextEdit::textChanged, this, &LiveTyping::textChanged);
    connect(c_.Tsend1, &QPlainTextEdit::cursorPositionChanged, this, &LiveTyping::cursorMoved);
    // A report in the pane is no text being typed.
    connect(&document_, &FrameDocument::reportChanged, this, [this](bool shown) {
        if (shown) clearReading();
    });
    connect(&document_, &FrameDocument::modelRead, this, &LiveTyping::modelRead);
    connect(&document_, &FrameDocument::textLoaded, this, [this] { readText_.clear(); });
}

// "输入完毕" read the text in Tsend1 into the model, or failed with a
// reason; a new start leaves the model empty and read no text of the pane.
// The pane may still count as showing a report here (a text put over the
// report of an earlier computation): "输入完毕" reads whatever it holds.
void LiveTyping::modelRead(const QString& readError) {
    const bool fromPane =
        !readError.isEmpty() || document_.source() == FrameDocument::Source::RawText;
    readText_ = fromPane ? c_.Tsend1->toPlainText() : QString();
}

void LiveTyping::setEnabled(bool on) {
    enabled_ = on;
    if (!on) {
        pause_->stop();
        cursorPause_->stop();
    }
}

void LiveTyping::setPaused(bool on) {
    if (on == paused_) return;
    paused_ = on;
    if (on) {
        readHeld_ = pause_->isActive();
        cursorHeld_ = cursorPause_->isActive();
        pause_->stop();
        cursorPause_->stop();
        return;
    }
    if (readHeld_) pause_->start();
    if (cursorHeld_) cursorPause_->start();
    readHeld_ = cursorHeld_ = false;
}

// Each keystroke only restarts the pause.
void LiveTyping::textChanged() {
    if (!enabled_) return;
    if (paused_) {
        readHeld_ = true;
        return;
    }
    pause_->start();
}

void LiveTyping::cursorMoved() {
    if (paused_) {
        cursorHeld_ = true;
        return;
    }
    cursorPause_->start();
}

// Tsend1 holds the raw data text unless it shows a report.
bool LiveTyping::holdsRawText() const { return !document_.hasReport(); }

void LiveTyping::readNow() {
    pause_->stop();
    if (!holdsRawText()) return clearReading();
    const QString text = c_.Tsend1->toPlainText();
    if (text.trimmed().isEmpty()) return clearReading();
    // Once the user changed the text read last, the reading draws again,
    // even when the text comes back to it.
    const bool changed = text != readText_;
    if (changed) readText_.clear();
    LiveReading reading = readLive(text.toStdString());
    showReading(reading);
    document_.modelWasTyped(std::move(reading), changed);
    followCursor();
}

void LiveTyping::showReading(const LiveReading& reading) {
    const bool fault = reading.state == LiveState::Fault;
    c_.Labread->setText(QString::fromStdString(reading.message));
    c_.Labread->setToolTip(c_.Labread->text());
    c_.Labread->setStyleSheet(fault ? kFaultStyle : QString());
    std::vector<FieldMark> marks;
    for (const LiveFault& f : reading.faults) {
        if (f.place.line > 0) {
            marks.push_back({f.place.line, f.place.field, QString::fromStdString(f.reason)});
        }
    }
    pane(c_)->setFieldMarks(marks);
}

void LiveTyping::clearReading() {
    pause_->stop();
    c_.Labread->clear();
    c_.Labread->setToolTip(QString());
    c_.Labread->setStyleSheet(QString());
    pane(c_)->setFieldMarks({});
}

// A blank line shows no row, though the reader counts it as an empty field.
ItemRef LiveTyping::cursorItem() const {
    const LiveReading* reading = document_.typedModel();
    if (reading == nullptr || !holdsRawText()) return {};
    const QTextBlock line = c_.Tsend1->textCursor().block();
    if (line.text().trimmed().isEmpty()) return {};
    return reading->lines.itemAt(line.blockNumber() + 1);
}

void LiveTyping::followCursor() {
    const ItemRef item = cursorItem();
    if (item == shownItem_) return;
    shownItem_ = item;
    Q_EMIT cursorItemChanged(item);
}

void LiveTyping::showItem(const ItemRef& item) {
    // A report in the pane has no lines of rows.
    const LiveReading* reading = document_.typedModel();
    if (reading == nullptr || !item || !holdsRawText()) return;
    const long line = reading->lines.lineOf(item);
    if (line <= 0) return;
    pane(c_)->showLine(line);
    c_.Tsend1->setFocus();
}

QString LiveTyping::howMuch(const LiveReading& reading) {
    const Frame& f = reading.frame;
    return QStringLiteral("已读入结点 %1，单元 %2，约束 %3，结点荷载 %4，非结点荷载 %5")
        .arg(count(f.nodeCount), count(f.elementCount), count(f.constraintCount),
             count(f.nodalLoadCount), count(f.memberLoadCount));
}

}  // namespace korvel
