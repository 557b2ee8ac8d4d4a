// The raw data writer: the model in the normalized written form, one record
// per line, every line ended by CR LF, fields separated by single commas,
// heading texts and values kept as text in double quotes.
#include "rawdata/raw_writer.h"

#include <initializer_list>
#include <string>
#include <string_view>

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
        if (v.isText) {
            text(v.text);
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

// Rows 1..count of value arrays, one array per field.
void valueRows(RecordWriter& w, double count, const char* what,
               std::initializer_list<const Array1<Value>*> columns) {
    const long n = roundIndex(count, what);
    for (long i = 1; i <= n; ++i) {
        for (const Array1<Value>* column : columns) w.value((*column)[i]);
        w.endRecord();
    }
}

}  // namespace

std::string rawDataText(const Frame& f) {
    RecordWriter w;
    for (const std::string& heading : f.headingTexts) w.text(heading);
    w.endRecord();

    w.value(f.modulusE);
    w.number(f.elementCount);
    w.number(f.nodeCount);
    w.number(f.constraintCount);
    w.value(f.loadCaseCount);
    w.endRecord();

    const long elements = roundIndex(f.elementCount, "单元总数");
    for (long i = 1; i <= elements; ++i) {
        w.value(f.elemStartNode[i]);
        w.whole(f.elemEndNode[i]);
        w.value(f.elemArea[i]);
        w.value(f.elemInertia[i]);
        w.endRecord();
    }
    valueRows(w, f.nodeCount, "结点总数", {&f.nodeX, &f.nodeY});
    valueRows(w, f.constraintCount, "约束条件总数", {&f.supportCode, &f.supportDisp});

    w.number(f.nodalLoadCount);
    w.endRecord();
    valueRows(w, f.nodalLoadCount, "结点荷载数",
              {&f.nodalLoadNode, &f.nodalLoadPX, &f.nodalLoadPY, &f.nodalLoadPM});
    w.number(f.memberLoadCount);
    w.endRecord();
    valueRows(w, f.memberLoadCount, "非结点荷载数",
              {&f.memberLoadElem, &f.memberLoadType, &f.memberLoadValue, &f.memberLoadDist});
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
