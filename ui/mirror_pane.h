// The hidden rich-text pane that mirrors the report (Tsend). The user never
// sees it (Tsend1 or Tsend2 lies above it), yet printing and saving read
// it. Filling a rich-text box with a long report costs as much as filling
// the visible pane again, so the report is kept aside and set into the box
// only when the box is painted or its text is read.
#pragma once

#include <QString>
#include <QTextEdit>

#include "ui/report_text.h"

namespace korvel {

class MirrorPane : public QTextEdit {
    Q_OBJECT
  public:
    explicit MirrorPane(QWidget* parent = nullptr);

    // Empties the box and keeps `text` to be set into it on demand.
    void setPendingText(const ReportText& text);
    void setPendingText(const QString& text) { setPendingText(ReportText::fromPane(text)); }
    bool hasPendingText() const { return hasPending_; }
    // The box's text, after setting a kept text into it.
    QString text();
    // The same text without filling the box: the kept text while there is one.
    ReportText peekText() const {
        return hasPending_ ? pending_ : ReportText::fromPane(toPlainText());
    }
    // Sets a kept text into the box now.
    void fill();

  protected:
    bool viewportEvent(QEvent* event) override;

  private:
    // Whether a shown sibling above it covers it whole: the toolkit paints
    // a covered box too, but nobody sees it.
    bool covered() const;

    ReportText pending_;
    bool hasPending_ = false;
    bool filling_ = false;
};

}  // namespace korvel
