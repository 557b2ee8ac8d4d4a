// The raw data writer: the model in the normalized written form, one record
// per line, every line ended by CR LF, fields separated by single commas,
// heading texts and values kept as text in double quotes.
#include "rawdata/raw_writer.h"

#include <string>
#include <string_view>

#include "model/model_tables.h"
#include "model/numeric.h"
#include "rawdata/scratch_file.h"
#include "report/numtext.h"

namespace korvel {

namespace {

class RecordWriter {
  public:
    // A text between double quotes, as it stands. A line end inside it would
    // split the record, so it is written as a blank.
    void text(std::string_view t) {
        separate();
        out_ += '"';
        for (const char c : t) out_ += (c == '\r' || c == '\n') ? ' ' : c;
        out_ += '"';
    }
    void number(double x) {
        separate();
        out_ += rawNumText(x);
    }
    void value(const Value& v) {
        if (v.isText()) {
            text(v.text());
        } else {
            number(v.number);
        }
    }
    void whole(long n) {
        separate();
        out_ += std::to_string(n);
    }
    void endRecord() {
        out_ += "\r\n";
        first_ = true;
    }
    std::string take() { return std::move(out_); }

  private:
    void separate() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

// Rows 1..count of a table, one record each; the end node as a whole number.
void rows(RecordWriter& w, const Frame& f, const ModelTable& t) {
    const long n = roundIndex(f.*t.count, t.countLabel);
    for (long i = 1; i <= n; ++i) {
        for (const ModelColumn& c : t.columns) {
            if (c.sixteenBit()) {
                w.whole((f.*c.endNodes)[i]);
            } else {
                w.value((f.*c.values)[i]);
            }
        }
        w.endRecord();
    }
}

}  // namespace

std::string rawDataText(const Frame& f) {
    RecordWriter w;
    for (const std::string& heading : f.headingTexts) w.text(heading);
    w.endRecord();

    // E, the counts of the tables without a record of their own, load cases.
    w.value(f.modulusE);
    for (const ModelTable& t : modelTables()) {
        if (!t.countRecord) w.number(f.*t.count);
    }
    w.value(f.loadCaseCount);
    w.endRecord();

    for (const ModelTable& t : modelTables()) {
        if (t.countRecord) {
            w.number(f.*t.count);
            w.endRecord();
        }
        rows(w, f, t);
    }
    return w.take();
}

std::string S_DataTO2(const Frame& f) {
    const std::string text = rawDataText(f);
    ScratchFile scratch;  // deletes the scratch file however this block is left
    scratch.write(text);
    std::string shown = scratch.readAll();
    scratch.remove();
    return shown;
}

}  // namespace korvel
