// Runs whole computations from raw data text, as the program does.
#pragma once

#include <string>

#include "analysis/driver.h"
#include "model/frame.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"

namespace korvel::test {

struct Outcome {
    bool ok = false;
    std::string reason;   // the error path's reason when !ok
    std::string rawText;  // the normalized raw data text when ok
    ErrorPlace place;     // where the error arose when !ok
    long line = 0;        // the raw data line that place leads to
};

class RecordingHooks : public MainHooks {
  public:
    void showReport(ReportSink& report) override { steps += report.empty() ? "r" : "R"; }
    void baselayout() override { steps += "b"; }
    void showRawData(const std::string& text) override {
        rawText = text;
        steps += "d";
    }
    void showResults() override { steps += "v"; }
    void reportError(const std::string& why, const ErrorPlace& where) override {
        reason = why;
        place = where;
    }
    // The window steps in the order they ran: R the report reached the panes
    // (r when it was empty), b baselayout, d the raw data text, v the results view.
    std::string steps;
    std::string rawText;
    std::string reason;
    ErrorPlace place;
};

// Reads `text` into a fresh frame (format errors propagate) and runs MAIN.
inline Outcome compute(Frame& f, Report& report, const std::string& text) {
    resetAll(f);
    RecordLines lines;
    giandata(f, text, lines);
    RecordingHooks hooks;
    Outcome out;
    out.ok = MAIN(f, report, hooks);
    out.reason = hooks.reason;
    out.rawText = hooks.rawText;
    out.place = hooks.place;
    out.line = lines.lineOf(hooks.place);
    return out;
}

}  // namespace korvel::test
