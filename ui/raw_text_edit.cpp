#include "ui/raw_text_edit.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

namespace korvel {

namespace {

const QColor kFaultLineColor(255, 200, 200);
// The picture's halo, lighter: the line of the row the picture points at.
const QColor kShownLineColor(190, 222, 255);
const QColor kFieldMarkColor(220, 0, 0);
const QColor kNumberColor(128, 128, 128);
const QColor kMarginColor(240, 240, 240);
constexpr int kMarginPad = 6;

// The margin beside the text that shows the line numbers.
class LineNumberArea : public QWidget {
  public:
    explicit LineNumberArea(RawTextEdit* edit) : QWidget(edit), edit_(edit) {
        setObjectName(QStringLiteral("lineNumbers"));
    }
    QSize sizeHint() const override { return {edit_->lineNumberWidth(), 0}; }

  protected:
    void paintEvent(QPaintEvent* event) override { edit_->paintLineNumbers(event); }

  private:
    RawTextEdit* edit_;
};

// The offset of the start of field `field` (from 1) in `line`: fields are
// separated by commas outside double quotes.
int fieldOffset(const QString& line, long field) {
    long current = 1;
    bool inQuotes = false;
    for (int i = 0; i < line.size(); ++i) {
        if (current >= field) return i;
        const QChar c = line[i];
        if (c == QLatin1Char('"')) inQuotes = !inQuotes;
        if (c == QLatin1Char(',') && !inQuotes) ++current;
    }
    return current >= field ? static_cast<int>(line.size()) : 0;
}

// The end of the field that starts at `start` in `line`: the next comma
// outside double quotes, or the line's end.
int fieldEnd(const QString& line, int start) {
    bool inQuotes = false;
    for (int i = start; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) inQuotes = !inQuotes;
        if (c == QLatin1Char(',') && !inQuotes) return i;
    }
    return static_cast<int>(line.size());
}

}  // namespace

RawTextEdit::RawTextEdit(QWidget* parent)
    : QPlainTextEdit(parent), numbers_(new LineNumberArea(this)), flash_(new QTimer(this)) {
    flash_->setSingleShot(true);
    flash_->setInterval(kFlashMs);
    connect(flash_, &QTimer::timeout, this, &RawTextEdit::applySelections);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargin(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &RawTextEdit::updateNumbers);
    // An edit makes the mark stale: the user is correcting the fault.
    connect(this, &QPlainTextEdit::textChanged, this, &RawTextEdit::clearFault);
    updateMargin();
}

int RawTextEdit::lineNumberWidth() const {
    return kMarginPad + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits_;
}

void RawTextEdit::updateMargin() { setMarginFor(blockCount()); }

void RawTextEdit::setMarginFor(qsizetype lines) {
    int digits = 2;
    for (qsizetype n = lines; n >= 100; n /= 10) ++digits;
    if (digits == digits_) return;
    digits_ = digits;
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
}

void RawTextEdit::setDocumentOfLines(std::unique_ptr<QTextDocument> document, qsizetype lines) {
    setMarginFor(lines);
    // The edit's first document belongs to the edit's text control, which
    // deletes it when it is replaced; one set here belongs to the edit.
    const QPointer<QTextDocument> old = this->document();
    // The flashed line is one of the old document.
    flash_->stop();
    document->setParent(this);
    setDocument(document.release());
    if (old != nullptr && old->parent() == this) delete old;
}

void RawTextEdit::showDocument(QTextDocument* document, qsizetype lines) {
    setMarginFor(lines);
    const QPointer<QTextDocument> old = this->document();
    if (old != document) {
        flash_->stop();
        setDocument(document);
        if (old != nullptr && old->parent() == this) delete old;
    }
    QTextCursor start(document);
    setTextCursor(start);
}

void RawTextEdit::updateNumbers(const QRect& rect, int dy) {
    if (dy != 0) {
        numbers_->scroll(0, dy);
    } else {
        numbers_->update(0, rect.y(), numbers_->width(), rect.height());
    }
}

void RawTextEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    numbers_->setGeometry(area.left(), area.top(), lineNumberWidth(), area.height());
}

// Only the blocks in view are visited, so a long report costs no more than
// a short one.
void RawTextEdit::paintLineNumbers(QPaintEvent* event) {
    QPainter painter(numbers_);
    painter.fillRect(event->rect(), kMarginColor);
    painter.setPen(kNumberColor);
    QTextBlock block = firstVisibleBlock();
    qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
    const int height = fontMetrics().height();
    while (block.isValid() && top <= event->rect().bottom()) {
        const qreal bottom = top + blockBoundingRect(block).height();
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.drawText(0, static_cast<int>(top), numbers_->width() - kMarginPad / 2, height,
                             Qt::AlignRight, QString::number(block.blockNumber() + 1));
        }
        block = block.next();
        top = bottom;
    }
}

bool RawTextEdit::markFault(long line, long field) {
    const QTextBlock block =
        line >= 1 ? document()->findBlockByNumber(static_cast<int>(line - 1)) : QTextBlock();
    if (!block.isValid()) return false;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + fieldOffset(block.text(), field));
    setTextCursor(cursor);
    QTextEdit::ExtraSelection mark;
    mark.format.setBackground(kFaultLineColor);
    mark.format.setProperty(QTextFormat::FullWidthSelection, true);
    mark.cursor = QTextCursor(block);
    faultMark_ = mark;
    faultLine_ = line;
    applySelections();
    centerCursor();
    return true;
}

void RawTextEdit::clearFault() {
    if (faultLine_ == 0) return;
    faultLine_ = 0;
    applySelections();
}

void RawTextEdit::applySelections() {
    QList<QTextEdit::ExtraSelection> all;
    if (faultLine_ > 0) all << faultMark_;
    if (flash_->isActive()) all << flashMark_;
    for (const QTextEdit::ExtraSelection& s : fieldMarks_) all << s;
    setExtraSelections(all);
}

// An empty field is marked by the character before it (its comma), so that
// the underline shows; a field on an empty line by nothing but its reason.
void RawTextEdit::setFieldMarks(const std::vector<FieldMark>& marks) {
    fieldMarks_.clear();
    fieldReasons_.clear();
    for (const FieldMark& m : marks) {
        const QTextBlock block = m.line >= 1
                                     ? document()->findBlockByNumber(static_cast<int>(m.line - 1))
                                     : QTextBlock();
        if (!block.isValid()) continue;
        const QString text = block.text();
        int start = fieldOffset(text, std::max(1L, m.field));
        int end = fieldEnd(text, start);
        if (end == start && start > 0) --start;
        if (end == start && end < text.size()) ++end;
        QTextEdit::ExtraSelection mark;
        mark.format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        mark.format.setUnderlineColor(kFieldMarkColor);
        mark.format.setToolTip(m.reason);
        mark.cursor = QTextCursor(block);
        mark.cursor.setPosition(block.position() + start);
        mark.cursor.setPosition(block.position() + end, QTextCursor::KeepAnchor);
        fieldMarks_.push_back(mark);
        fieldReasons_.push_back(m.reason);
    }
    applySelections();
}

std::vector<RawTextEdit::ShownMark> RawTextEdit::fieldMarks() const {
    std::vector<ShownMark> shown;
    for (std::size_t i = 0; i < fieldMarks_.size(); ++i) {
        const QTextCursor& c = fieldMarks_[i].cursor;
        shown.push_back({c.selectionStart(), c.selectionEnd(), fieldReasons_[i]});
    }
    return shown;
}

void RawTextEdit::showLine(long line) {
    const QTextBlock block =
        line >= 1 ? document()->findBlockByNumber(static_cast<int>(line - 1)) : QTextBlock();
    if (!block.isValid()) return;
    setTextCursor(QTextCursor(block));
    ensureCursorVisible();
    flashMark_.format.setBackground(kShownLineColor);
    flashMark_.format.setProperty(QTextFormat::FullWidthSelection, true);
    flashMark_.cursor = QTextCursor(block);
    flash_->start();
    applySelections();
}

long RawTextEdit::flashedLine() const {
    return flash_->isActive() ? flashMark_.cursor.blockNumber() + 1 : 0;
}

// The pointer over an underlined field shows why it is wrong.
bool RawTextEdit::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip) return QPlainTextEdit::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    const int pos = cursorForPosition(help->pos()).position();
    for (std::size_t i = 0; i < fieldMarks_.size(); ++i) {
        const QTextCursor& c = fieldMarks_[i].cursor;
        if (pos >= c.selectionStart() && pos <= c.selectionEnd()) {
            QToolTip::showText(help->globalPos(), fieldReasons_[i], this);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

}  // namespace korvel
