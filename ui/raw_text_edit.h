// The plain text pane of the raw data text and of the report (Tsend1): a
// QPlainTextEdit with line numbers in a margin on its left, which can lead
// the user to a faulty line: the cursor on the field, the line highlighted
// until the text is edited.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>
#include <memory>
#include <vector>

class QTimer;

namespace korvel {

// A faulty field of the text: where it stands and why it is wrong.
struct FieldMark {
    long line = 0;   // from 1
    long field = 0;  // from 1
    QString reason;
};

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

    // Underlines each marked field with a red wavy line; the pointer over
    // one shows its reason. Marks on lines beyond the text are left out.
    // The underlines move with the text as it is edited, until replaced.
    void setFieldMarks(const std::vector<FieldMark>& marks);
    // The fields underlined now, with the text each covers.
    struct ShownMark {
        int start = 0, end = 0;  // positions in the document
        QString reason;
    };
    std::vector<ShownMark> fieldMarks() const;
    // Puts the cursor at the start of line `line` (from 1), scrolls it into
    // view and highlights the line for kFlashMs (in a colour apart from a
    // fault's), so that it shows while another window is active; a line
    // beyond the text does nothing.
    void showLine(long line);
    static constexpr int kFlashMs = 1000;
    // The line highlighted by showLine (from 1), 0 once its time is over.
    long flashedLine() const;

    // Shows `document` (a plain-text document of `lines` lines) in place of
    // the current one, which it deletes, widening the line-number margin
    // for it first: a margin changed afterwards would lay it all out again.
    // The edit owns the document from then on.
    void setDocumentOfLines(std::unique_ptr<QTextDocument> document, qsizetype lines);
    // Shows `document`, which stays its owner's (the document of the work),
    // in place of the current one, the line-number margin widened for its
    // `lines` lines first, with the cursor at its start. The current one is
    // deleted when it belongs to the edit.
    void showDocument(QTextDocument* document, qsizetype lines);

    // Width of the line-number margin in pixels.
    int lineNumberWidth() const;
    void paintLineNumbers(QPaintEvent* event);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    void updateMargin();
    void setMarginFor(qsizetype lines);
    void updateNumbers(const QRect& rect, int dy);
    void applySelections();

    QWidget* numbers_;
    QTimer* flash_;
    long faultLine_ = 0;
    QTextEdit::ExtraSelection faultMark_;
    QTextEdit::ExtraSelection flashMark_;
    std::vector<QTextEdit::ExtraSelection> fieldMarks_;
    std::vector<QString> fieldReasons_;
    int digits_ = 0;
};

}  // namespace korvel
