// Runs whole computations from raw data text, as the program does.
#pragma once

#include <string>

#include "model/driver.h"
#include "model/frame.h"
#include "rawdata/raw_reader.h"
#include "report/report.h"

namespace korvel::testing_support {

struct Outcome {
    bool ok = false;
    std::string reason;   // the error path's reason when !ok
    std::string rawText;  // the normalized raw data text when ok
    ErrorPlace place;     // where the error arose when !ok
    long line = 0;        // the raw data line that place leads to
};

class RecordingHooks : public MainHooks {
  public:
    void baselayout() override { ++baselayouts; }
    void showRawData(const std::string& text) override { rawText = text; }
    void reportError(const std::string& why, const ErrorPlace& where) override {
        reason = why;
        place = where;
    }
    int baselayouts = 0;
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

}  // namespace korvel::testing_support
