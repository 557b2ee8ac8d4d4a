#include "ui/raw_text_edit.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace korvel {

namespace {

const QColor kFaultLineColor(255, 200, 200);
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

}  // namespace

RawTextEdit::RawTextEdit(QWidget* parent)
    : QPlainTextEdit(parent), numbers_(new LineNumberArea(this)) {
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateMargin(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &RawTextEdit::updateNumbers);
    // An edit makes the mark stale: the user is correcting the fault.
    connect(this, &QPlainTextEdit::textChanged, this, &RawTextEdit::clearFault);
    updateMargin();
}

int RawTextEdit::lineNumberWidth() const {
    return kMarginPad + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits_;
}

void RawTextEdit::updateMargin() {
    int digits = 2;
    for (int n = blockCount(); n >= 100; n /= 10) ++digits;
    if (digits == digits_) return;
    digits_ = digits;
    setViewportMargins(lineNumberWidth(), 0, 0, 0);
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
    setExtraSelections({mark});
    faultLine_ = line;
    centerCursor();
    return true;
}

void RawTextEdit::clearFault() {
    if (faultLine_ == 0) return;
    faultLine_ = 0;
    setExtraSelections({});
}

}  // namespace korvel
