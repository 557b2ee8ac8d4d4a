/*
 * Defers putting a report into a text box. setPendingText clears the box and stores the report,
 * and fill moves it in when the uncovered box is painted or when text() reads it. The filling_
 * flag lets fill's own setPlainText get past the textChanged handler, which otherwise drops a
 * stored report whenever outside code changes the text.
 */
#include "ui/mirror_pane.h"

#include <QEvent>

namespace korvel {

MirrorPane::MirrorPane(QWidget* parent) : QTextEdit(parent) {
    // Any text set from outside replaces the kept one.
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (filling_) return;
        hasPending_ = false;
        pending_ = ReportText();
    });
}

void MirrorPane::setPendingText(const ReportText& text) {
    // Clearing fires textChanged, which discards any older stored report before the new one is
    // kept.
    if (!document()->isEmpty()) setPlainText(QString());
    pending_ = text;
    hasPending_ = !text.isEmpty();
}

void MirrorPane::fill() {
    if (!hasPending_) return;
    filling_ = true;
    setPlainText(pending_.pane());
    filling_ = false;
    hasPending_ = false;
    pending_ = ReportText();
}

QString MirrorPane::text() {
    fill();
    return toPlainText();
}

bool MirrorPane::covered() const {
    const QWidget* parent = parentWidget();
    if (parent == nullptr) return false;
    const QObjectList& siblings = parent->children();
    // Later children lie above earlier ones.
    for (qsizetype i = siblings.indexOf(const_cast<MirrorPane*>(this)) + 1; i < siblings.size();
         ++i) {
        const auto* above = qobject_cast<const QWidget*>(siblings[i]);
        if (above != nullptr && !above->isWindow() && above->isVisible() &&
            above->geometry().contains(geometry())) {
            return true;
        }
    }
    return false;
}

bool MirrorPane::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint && hasPending_ && !covered()) fill();
    return QTextEdit::viewportEvent(event);
}

}  // namespace korvel
