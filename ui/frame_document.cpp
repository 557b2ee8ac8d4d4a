/*
 * Implements the main window's document: each operation changes the frame, the pane's text or a
 * flag and then sends a signal. Most model changes go through modelChanged, which clears the last
 * outcome and written raw text before sending modelRead. The pane's text is a QTextDocument with a
 * plain-text layout, edited line by line through applyLineChange so the document's own undo
 * records each change. shownModel and unsavedWork derive their answers from the frame, the
 * entered-row counts and the saved flags without changing them.
 */
#include "ui/frame_document.h"

#include <QPlainTextDocumentLayout>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "model/model_tables.h"
#include "rawdata/raw_reader.h"

namespace korvel {

namespace {

// A plain text laid out as the raw data pane lays it out.
std::unique_ptr<QTextDocument> plainDocument() {
    auto document = std::make_unique<QTextDocument>();
    // QPlainTextEdit only shows a document laid out with QPlainTextDocumentLayout.
    document->setDocumentLayout(new QPlainTextDocumentLayout(document.get()));
    return document;
}

// entered_ is indexed by the enum's value; it has six slots, and kTables names the five tables
// whose counts shownModel trims.
std::size_t slot(ItemKind kind) { return static_cast<std::size_t>(kind); }

constexpr ItemKind kTables[] = {ItemKind::Element, ItemKind::Node, ItemKind::Constraint,
                                ItemKind::NodalLoad, ItemKind::MemberLoad};

}  // namespace

FrameDocument::FrameDocument(QObject* parent) : QObject(parent), text_(plainDocument()) {}

FrameDocument::~FrameDocument() = default;

// ---- The model.

void FrameDocument::modelChanged(const QString& readError) {
    // A changed model makes the last outcome and its written raw text stale, so both are cleared
    // before listeners hear of it.
    outcome_ = Outcome::None;
    computedRawText_.clear();
    Q_EMIT modelRead(readError);
}

void FrameDocument::startModel(Source road) {
    resetAll(frame_);
    source_ = road;
    controlEntered_ = false;
    entered_ = {};
    rawDataSaved_ = false;
    reportSaved_ = false;
    modelChanged();
}

void FrameDocument::read(const std::string& text, RecordLines& lines) {
    // Source stays None while the reader runs, so a FormatError thrown by giandata leaves the
    // document with no model source.
    source_ = Source::None;
    giandata(frame_, text, lines);
    source_ = Source::RawText;
    Q_EMIT headingsChanged();
    modelChanged();
}

// The reader may have read the headings before it failed.
void FrameDocument::readFailed(const QString& reason) {
    source_ = Source::None;
    Q_EMIT headingsChanged();
    modelChanged(reason);
}

Frame FrameDocument::shownModel() const {
    Frame shown = frame_;
    if (source_ != Source::GuidedRows) return shown;
    for (const ItemKind kind : kTables) {
        // Counts are doubles in the frame: a count of 5 with 3 rows entered shows as 3, while a
        // count below the entered rows stays as it is.
        double& count = shown.*modelTable(kind).count;
        count = std::min(count, static_cast<double>(entered_[slot(kind)]));
    }
    return shown;
}

long FrameDocument::enteredRows(ItemKind kind) const { return entered_[slot(kind)]; }

void FrameDocument::setControlData(const ControlData& data) {
    frame_.modulusE = data.modulus;
    frame_.elementCount = data.elements;
    frame_.nodeCount = data.nodes;
    frame_.constraintCount = data.constraints;
    frame_.loadCaseCount = data.loadCases;
    // guidedDataEntered needs this flag as well as the guided source.
    controlEntered_ = true;
    modelChanged();
}

void FrameDocument::setRowCount(ItemKind kind, long n) {
    const ModelTable& t = modelTable(kind);
    frame_.*t.count = static_cast<double>(n);
    // The table is allocated anew for n rows, so its entered count starts again at 0.
    t.allocate(frame_, n);
    entered_[slot(kind)] = 0;
}

void FrameDocument::setRow(ItemKind kind, long k, const std::vector<double>& values) {
    const ModelTable& t = modelTable(kind);
    for (std::size_t i = 0; i < values.size(); ++i) t.columns[i].set(frame_, k, values[i]);
    // entered_ keeps the highest row number set, not how many were set: setting rows 1 and 3 gives
    // 3.
    entered_[slot(kind)] = std::max(entered_[slot(kind)], k);
    modelChanged();
}

bool FrameDocument::holdsRow(ItemKind kind, long k) const {
    // Rows count from 1, so k of 0 is never held.
    return k >= 1 && k <= modelTable(kind).allocatedRows(frame_);
}

// ---- The headings.

void FrameDocument::editHeading(int i, const std::string& text) {
    std::string& heading = frame_.headingTexts[static_cast<std::size_t>(i)];
    // A box set to the text it already holds sends no signal.
    if (heading == text) return;
    heading = text;
    Q_EMIT headingsChanged();
}

void FrameDocument::setHeadings(const std::array<std::string, 3>& headings) {
    if (headings != frame_.headingTexts) {
        frame_.headingTexts = headings;
        Q_EMIT headingsChanged();
    }
    // modelRead is sent even when the headings were unchanged.
    modelChanged();
}

// ---- The computation.

bool FrameDocument::compute(const std::function<bool(Frame&)>& analysis) {
    return analysis(frame_);
}

void FrameDocument::computationHasEnded(bool ok, const ErrorPlace& place, const QString& reason) {
    outcome_ = ok ? Outcome::Succeeded : Outcome::Failed;
    Q_EMIT computationEnded(ok, place, reason);
}

// ---- The text of the raw data pane.

QString FrameDocument::plainText() const { return text_->toPlainText(); }

bool FrameDocument::textModified() const { return text_->isModified(); }

void FrameDocument::replaceText(const QString& text, bool modified) {
    text_->setPlainText(text);
    text_->setModified(modified);
    Q_EMIT textReplaced(text_->blockCount());
}

// The pane leaves the old text before it goes.
void FrameDocument::replaceDocument(std::unique_ptr<QTextDocument> document, long lines) {
    std::unique_ptr<QTextDocument> old = std::exchange(text_, std::move(document));
    Q_EMIT textReplaced(lines);
}

void FrameDocument::replaceLine(long line, const QString& text) {
    applyLineChange({line, 1, {text.toStdString()}});
}

void FrameDocument::insertLine(long line, const QString& text) {
    // Line may be one past the last line, to append; any other line outside the text is dropped
    // here, while replaceLine and removeLine rely on applyLineChange finding no block.
    if (line < 1 || line > text_->blockCount() + 1) return;
    applyLineChange({line, 0, {text.toStdString()}});
}

void FrameDocument::removeLine(long line) { applyLineChange({line, 1, {}}); }

void FrameDocument::applyDrawnEdit(const DrawnEdit& edit) {
    QTextCursor block(text_.get());
    block.beginEditBlock();
    // From the last change to the first, so each finds its lines where the
    // old text had them.
    for (auto c = edit.changes.rbegin(); c != edit.changes.rend(); ++c) applyLineChange(*c);
    block.endEditBlock();
}

void FrameDocument::applyLineChange(const LineChange& change) {
    QStringList lines;
    for (const std::string& line : change.lines) lines << QString::fromStdString(line);
    const QString joined = lines.join(QLatin1Char('\n'));
    const auto lineCount = static_cast<long>(text_->blockCount());
    if (change.removed == 0) {
        if (change.lines.empty()) return;
        if (change.first > lineCount) {
            QTextCursor end(text_.get());
            end.movePosition(QTextCursor::End);
            end.insertText(QLatin1Char('\n') + joined);
        } else {
            // Otherwise the lines go in before line first, the last one ending with a line end, so
            // the old line moves down.
            QTextCursor at(text_->findBlockByNumber(static_cast<int>(change.first - 1)));
            at.insertText(joined + QLatin1Char('\n'));
        }
        return;
    }
    const QTextBlock first = text_->findBlockByNumber(static_cast<int>(change.first - 1));
    const QTextBlock last =
        text_->findBlockByNumber(static_cast<int>(change.first + change.removed - 2));
    if (!first.isValid() || !last.isValid()) return;
    QTextCursor cursor(text_.get());
    int from = first.position();
    // QTextBlock::length counts the block's separator, so the minus one stops the selection before
    // the last line's own line end.
    int to = last.position() + last.length() - 1;
    if (change.lines.empty()) {
        // The lines go with one line end: their last one's, or at the end
        // of the text the one before them.
        if (last.next().isValid())
            ++to;
        else if (first.previous().isValid())
            --from;
    }
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    // With no new lines joined is empty, so the selected lines are simply deleted.
    cursor.insertText(joined);
}

// ---- Report and saved state.

void FrameDocument::setReport(bool shown) {
    // An unchanged state sends no reportChanged.
    if (shown == hasReport_) return;
    hasReport_ = shown;
    Q_EMIT reportChanged(shown);
}

void FrameDocument::rawDataWasSaved(const QString& text) {
    rawDataSaved_ = true;
    // Only a pane still holding the saved text becomes unmodified; text typed since the save was
    // taken keeps it modified.
    if (plainText() == text) text_->setModified(false);
    Q_EMIT savedStateChanged();
}

void FrameDocument::reportWasSaved() {
    reportSaved_ = true;
    Q_EMIT savedStateChanged();
}

FrameDocument::UnsavedWork FrameDocument::unsavedWork() const {
    const bool paneText = !text_->isEmpty();
    // A report with a filled pane counts as unsaved only while neither save flag is set; either
    // save makes it Nothing.
    if (hasReport_ && paneText) return saved() ? UnsavedWork::Nothing : UnsavedWork::Report;
    // Raw text beside a filled pane is unsaved until something was saved, even when it was not
    // typed since loading.
    const bool bothPanes = paneText && besideFilled_ && !saved();
    if (bothPanes || (paneText && textModified())) return UnsavedWork::RawText;
    // Guided rows count only when the control data was entered on the guided road.
    if (!saved() && guidedDataEntered()) return UnsavedWork::GuidedRows;
    return UnsavedWork::Nothing;
}

// ---- Files and typing.

void FrameDocument::textWasLoaded(const QString& rawText) { Q_EMIT textLoaded(rawText); }

void FrameDocument::modelWasTyped(LiveReading reading, bool changed) {
    // The new reading replaces the last one; a pointer from typedModel taken before this call
    // refers to the freed object.
    typed_ = std::make_unique<LiveReading>(std::move(reading));
    if (changed) Q_EMIT modelTyped();
}

}  // namespace korvel
