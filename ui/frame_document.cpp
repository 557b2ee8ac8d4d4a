#include "ui/frame_document.h"

#include <utility>

namespace korvel {

void resetAll(EditedFrame& f) {
    resetAll(static_cast<Frame&>(f));
    static_cast<InterfaceFlags&>(f) = InterfaceFlags{};
}

FrameDocument::FrameDocument(QObject* parent) : QObject(parent) {}

void FrameDocument::setReport(bool shown) {
    if (shown == hasReport_) return;
    hasReport_ = shown;
    Q_EMIT reportChanged(shown);
}

void FrameDocument::rawDataWasSaved() {
    frame.rawDataSaved = true;
    Q_EMIT savedStateChanged();
}

void FrameDocument::reportWasSaved() {
    frame.resultsSaved = 1;
    Q_EMIT savedStateChanged();
}

// A model read anew has no computation yet.
void FrameDocument::modelWasRead(const QString& readError) {
    outcome_ = Outcome::None;
    computedRawText_.clear();
    Q_EMIT modelRead(readError);
}

void FrameDocument::modelWasTyped(LiveReading reading, bool changed) {
    typed_ = std::make_unique<LiveReading>(std::move(reading));
    if (changed) Q_EMIT modelTyped();
}

void FrameDocument::textWasLoaded(const QString& rawText) { Q_EMIT textLoaded(rawText); }

void FrameDocument::computationHasEnded(bool ok, const ErrorPlace& place, const QString& reason) {
    outcome_ = ok ? Outcome::Succeeded : Outcome::Failed;
    Q_EMIT computationEnded(ok, place, reason);
}

}  // namespace korvel
