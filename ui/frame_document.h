// The work of the main window, in one object: the frame (the core's model
// and analysis values with the three heading texts), the text of the raw
// data pane (the raw data text being edited, or the report a computation
// put in its place) and whether it was changed since it was last loaded
// or saved, the rows the guided input entered, how the last computation
// ended and what was saved. It is changed only through its operations,
// which send its signals; the windows and commands hold the document and
// follow its signals, and read the frame only through the const accessor.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/frame.h"
#include "model/item_ref.h"
#include "rawdata/drawn_edits.h"
#include "rawdata/live_reading.h"

class QTextDocument;

namespace korvel {

class RecordLines;

// The control data of the guided input: the modulus and the counts.
struct ControlData {
    double modulus = 0;
    double elements = 0;
    double nodes = 0;
    double constraints = 0;
    double loadCases = 0;
};

class FrameDocument : public QObject {
    Q_OBJECT
  public:
    enum class Outcome { None, Succeeded, Failed };
    // Where the model came from: nowhere (a new start on the classic road,
    // a text that could not be read), the raw data text, the guided rows.
    enum class Source { None, RawText, GuidedRows };
    // What leaving the program now would lose.
    enum class UnsavedWork { Nothing, Report, RawText, GuidedRows };

    explicit FrameDocument(QObject* parent = nullptr);
    ~FrameDocument() override;

    // ---- The model.
    const Frame& frame() const { return frame_; }
    Source source() const { return source_; }
    // The model as the picture shows it: on the guided road only the rows
    // entered so far (a table's arrays are allocated for its whole count
    // when its panel opens, but the rows not yet entered are no part of the
    // frame the user has described); else the frame.
    Frame shownModel() const;
    // The rows of a table entered so far on the guided road.
    long enteredRows(ItemKind kind) const;
    // Whether the guided input took data (the control data or more).
    bool guidedDataEntered() const { return source_ == Source::GuidedRows && controlEntered_; }

    // A new start on one road: the model and the analysis values emptied
    // (the headings stay), nothing entered, no computation. Sends modelRead.
    void startModel(Source road);
    // "输入完毕": reads `text` into the model with the raw data reader,
    // recording the line of every row in `lines`. Sends headingsChanged and
    // modelRead. A text that cannot be read throws (FormatError) with the
    // model as the reader left it; the caller reports it with readFailed.
    void read(const std::string& text, RecordLines& lines);
    void readFailed(const QString& reason);
    // The guided input's rows: the control data, the row count of a table
    // (its arrays allocated over 1..n, all zero) and row k of a table, its
    // values in the order of the table's columns (model/model_tables.h).
    // Each sends modelRead; a row outside the arrays throws IndexError.
    void setControlData(const ControlData& data);
    void setRowCount(ItemKind kind, long n);
    void setRow(ItemKind kind, long k, const std::vector<double>& values);
    // Whether the arrays of a table hold row k.
    bool holdsRow(ItemKind kind, long k) const;

    // ---- The headings (title, number, time): one copy, shown by T1(0..2).
    const std::array<std::string, 3>& headings() const { return frame_.headingTexts; }
    // A heading edited in its box; sends headingsChanged when it changed.
    void editHeading(int i, const std::string& text);
    // The title row stored: the three headings at once; sends
    // headingsChanged when they changed, and modelRead.
    void setHeadings(const std::array<std::string, 3>& headings);

    // ---- The computation.
    // Runs `analysis` over the frame (MAIN) and returns what it returns.
    bool compute(const std::function<bool(Frame&)>& analysis);
    // The computation ended; after a failure `place` and `reason` are the error's.
    void computationHasEnded(bool ok, const ErrorPlace& place = {}, const QString& reason = {});
    // How the last computation of this model ended (None after a new start).
    Outcome lastComputation() const { return outcome_; }
    // The raw data text that the last successful computation wrote of its
    // model (the written form); empty once the model is read or set up anew.
    const QString& computedRawText() const { return computedRawText_; }
    void rawDataWritten(const QString& text) { computedRawText_ = text; }

    // ---- The text of the raw data pane (Tsend1), edited in the pane.
    // The text shown in the pane; the pane edits it in place.
    QTextDocument& text() const { return *text_; }
    QString plainText() const;
    // Whether the text was changed since it was last loaded or saved.
    bool textModified() const;
    // Puts `text` in place of the pane's text (a load, a new start, a text
    // given back): `modified` tells whether it counts as typed since it was
    // last loaded or saved. Sends textReplaced.
    void replaceText(const QString& text, bool modified = false);
    // Puts the report of a computation (`lines` lines) in place of the
    // pane's text. Sends textReplaced.
    void replaceDocument(std::unique_ptr<QTextDocument> document, long lines);
    // Line by line (from 1; a line beyond the text does nothing), each one
    // step of the text's own undo: replaces line `line`, inserts `text` as a
    // new line before it (after the last line for one past the end), or
    // removes it.
    void replaceLine(long line, const QString& text);
    void insertLine(long line, const QString& text);
    void removeLine(long line);
    // A change drawn with the mouse: its line changes applied together as
    // one step of the text's own undo (so one undo takes back the whole
    // drawn change), the text counting as changed.
    void applyDrawnEdit(const DrawnEdit& edit);
    // Whether the pane beside it (Tsend2) holds a text: a file loaded, the
    // text read, the written raw data of a computation, the format guide.
    void besideTextChanged(bool filled) { besideFilled_ = filled; }

    // ---- Report and saved state.
    // Whether the raw data pane shows the report of a completed computation.
    bool hasReport() const { return hasReport_; }
    void setReport(bool shown);
    // Whether the raw data or the report was saved since the model was set up.
    bool saved() const { return rawDataSaved_ || reportSaved_; }
    bool rawDataSaved() const { return rawDataSaved_; }
    bool reportSaved() const { return reportSaved_; }
    // The raw data `text` was saved; the pane's text, when it is that text,
    // no longer counts as changed.
    void rawDataWasSaved(const QString& text);
    void reportWasSaved();
    // What leaving the program now would lose. A report unless it or its
    // raw data was saved; the pane's text when it stands beside a filled
    // pane and nothing was saved, or was typed since it was last loaded or
    // saved; the guided input's data that no save kept.
    UnsavedWork unsavedWork() const;

    // ---- Files and typing.
    // A raw data file was loaded into the panes (not into the model).
    void textWasLoaded(const QString& rawText);
    // The raw data text being typed was read as far as it goes, into a
    // model of its own (never into the frame). `changed`: the text is not
    // the one the model was read from last; that one is kept for its lines
    // without a signal, so the windows go on showing the outcome of its
    // reading and computation until the user changes it.
    void modelWasTyped(LiveReading reading, bool changed = true);
    // That reading, or null while none was made since the last new start.
    const LiveReading* typedModel() const { return typed_.get(); }

  Q_SIGNALS:
    void modelRead(const QString& readError);
    void headingsChanged();
    void textLoaded(const QString& rawText);
    void textReplaced(long lines);
    void computationEnded(bool ok, const korvel::ErrorPlace& place, const QString& reason);
    void reportChanged(bool hasReport);
    void savedStateChanged();
    void modelTyped();

  private:
    void modelChanged(const QString& readError = {});
    void applyLineChange(const LineChange& change);

    Frame frame_;
    Source source_ = Source::None;
    bool controlEntered_ = false;
    std::array<long, 6> entered_{};  // by ItemKind
    std::unique_ptr<QTextDocument> text_;
    bool besideFilled_ = false;
    bool hasReport_ = false;
    bool rawDataSaved_ = false;
    bool reportSaved_ = false;
    Outcome outcome_ = Outcome::None;
    QString computedRawText_;
    std::unique_ptr<LiveReading> typed_;
};

}  // namespace korvel
