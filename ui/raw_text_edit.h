// The plain text pane of the raw data text and of the report (Tsend1): a
// QPlainTextEdit with line numbers in a margin on its left, which can lead
// the user to a faulty line: the cursor on the field, the line highlighted
// until the text is edited.
#pragma once

#include <QPlainTextEdit>

namespace korvel {

class RawTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit RawTextEdit(QWidget* parent = nullptr);

    // Puts the cursor at the start of field `field` (from 1; 0 for the line's
    // start) of line `line` (from 1) and highlights that line. A line beyond
    // the text does nothing. Returns whether a line was marked.
    bool markFault(long line, long field);
    // The line marked last (from 1), 0 when none is marked.
    long faultLine() const { return faultLine_; }
    void clearFault();

    // Width of the line-number margin in pixels.
    int lineNumberWidth() const;
    void paintLineNumbers(QPaintEvent* event);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void updateMargin();
    void updateNumbers(const QRect& rect, int dy);

    QWidget* numbers_;
    long faultLine_ = 0;
    int digits_ = 0;
};

}  // namespace korvel
