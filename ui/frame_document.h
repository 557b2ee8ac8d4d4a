// The work the windows show, in one object: the frame being edited (the
// core's model and analysis values with the window's own flags beside
// them), whether a report is shown and saved, whether the raw data was
// saved, and how the last computation ended. The parts that change the
// work tell the document; the windows that show it follow its signals, so
// no part keeps a copy of another part's state.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "model/array.h"
#include "model/errors.h"
#include "model/frame.h"
#include "rawdata/live_reading.h"

namespace korvel {

// The window's flags and the guided input's state.
struct InterfaceFlags {
    bool rawDataSaved = false;
    std::int16_t resultsSaved = 0;
    double loadTypeChoice = 0;
    double supportTypeChoice = 0;
    double pickedListIndex = 0;
    std::int16_t pickedRow = 0;
    std::int16_t wizardPage = 0;
    std::int16_t dataValid = 0;
    std::string activeListKey;
    std::array<double, 5> entryCounters{};
    std::int16_t memberLoadEntryCount = 0;
    Array1<std::string> supportNodeText{"支座结点文本"};
};

// The frame of the main window: what the core computes, and the flags of
// the window that enters it.
struct EditedFrame : Frame, InterfaceFlags {};

// Empties the model, the analysis values and the window's flags.
void resetAll(EditedFrame& f);

class FrameDocument : public QObject {
    Q_OBJECT
  public:
    enum class Outcome { None, Succeeded, Failed };

    explicit FrameDocument(QObject* parent = nullptr);

    EditedFrame frame;

    // Whether the raw data pane shows the report of a completed computation.
    bool hasReport() const { return hasReport_; }
    void setReport(bool shown);
    // Whether the raw data or the report was saved since the model was set up.
    bool saved() const { return frame.rawDataSaved || frame.resultsSaved != 0; }
    void rawDataWasSaved();
    void reportWasSaved();
    // How the last computation of this model ended (None after a new start).
    Outcome lastComputation() const { return outcome_; }
    // The raw data text that the last successful computation wrote of its
    // model (the written form); empty once the model is read or set up anew.
    const QString& computedRawText() const { return computedRawText_; }
    void rawDataWritten(const QString& text) { computedRawText_ = text; }

    // The model was read or set up anew ("输入完毕", a new start, a stored
    // guided row); `readError` is the reason when the text could not be read.
    void modelWasRead(const QString& readError = {});
    // A raw data file was loaded into the panes (not into the model).
    void textWasLoaded(const QString& rawText);
    // A computation of the frame ended; after a failure `place` and `reason`
    // are the error's.
    void computationHasEnded(bool ok, const ErrorPlace& place = {}, const QString& reason = {});
    // The raw data text being typed was read as far as it goes, into a
    // model of its own (never into `frame`). `changed`: the text is not the
    // one the model was read from last; that one is kept for its lines
    // without a signal, so the windows go on showing the outcome of its
    // reading and computation until the user changes it.
    void modelWasTyped(LiveReading reading, bool changed = true);
    // That reading, or null while none was made since the last new start.
    const LiveReading* typedModel() const { return typed_.get(); }

  Q_SIGNALS:
    void modelRead(const QString& readError);
    void textLoaded(const QString& rawText);
    void computationEnded(bool ok, const korvel::ErrorPlace& place, const QString& reason);
    void reportChanged(bool hasReport);
    void savedStateChanged();
    void modelTyped();

  private:
    bool hasReport_ = false;
    Outcome outcome_ = Outcome::None;
    QString computedRawText_;
    std::unique_ptr<LiveReading> typed_;
};

}  // namespace korvel
