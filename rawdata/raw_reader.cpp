// The raw data reader: the text goes to the scratch file and is read back
// from it field by field, block by block into the model.
//
// Only the structure is checked: enough fields, counts that can size an
// array, an end node that fits 16 bits. A value field that is not a number
// is kept as its text and fails the computation that uses it.
#include "rawdata/raw_reader.h"

#include <array>
#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/errors.h"
#include "model/model_tables.h"
#include "rawdata/field_reader.h"
#include "rawdata/field_values.h"
#include "rawdata/live_reading.h"
#include "rawdata/scratch_file.h"

namespace korvel {

namespace {

// What a field stands for, for the reasons of a failure.
struct Slot {
    const char* block;           // the record it belongs to, e.g. "单元数据"
    const char* label;           // the field, e.g. "面积"
    const char* item = nullptr;  // the row's kind, e.g. "单元"
    long row = 0;

    Slot at(const char* fieldLabel) const { return {block, fieldLabel, item, row}; }
};

// A count as read, with where it stood.
struct Count {
    double n = 0;
    Field field;
    const char* label = "";
};

struct FieldTally {
    long total = 0;        // well-formed fields from the start
    std::string badField;  // the reason of the malformed field after them, if any
    ErrorPlace badPlace;   // and where it stands
};

class BlockReader {
  public:
    BlockReader(FieldReader& fields, FieldTally tally, std::size_t maxArrayBytes)
        : fields_(fields), tally_(std::move(tally)), maxArrayBytes_(maxArrayBytes) {}

    // The next field; the text must not end before it.
    const Field& take(const Slot& slot) {
        if (!fields_.next(field_)) {
            std::string why = any_ ? fieldPlace(field_) + "之后文本已结束" : "文本中没有任何数据";
            why += std::string("：还缺") + slot.block + "（";
            if (slot.item != nullptr)
                why += std::string(slot.item) + " " + std::to_string(slot.row) + " 的";
            throw FormatError(why + slot.label + "）", any_ ? placeOf(field_) : ErrorPlace{});
        }
        any_ = true;
        return field_;
    }

    // A value field: a number (an empty field is 0), or else the text itself.
    Value value(const Slot& slot) { return fieldValue(take(slot), slot.label); }

    // A count: a number, stored as read. Whether it can size an array (a
    // whole number, not negative) is judged when its block is allocated.
    Count count(const Slot& slot) {
        const Field& f = take(slot);
        return Count{fieldCount(f, slot.label), f, slot.label};
    }

    // The end node: a number converted to 16 bits.
    std::int16_t endNode(const Slot& slot) { return fieldEndNode(take(slot), slot.label); }

    // The number of rows of `perRow` fields that `count` asks for, after
    // checking that it can size an array and that the rest of the text
    // holds them: a count too large fails here, before anything is allocated.
    long rows(const Count& count, int perRow) {
        const std::string at = namedField(count.field, count.label);
        const ErrorPlace place = placeOf(count.field);
        checkCountSizesArray(count.n, count.field, count.label);
        const long left = tally_.total - fields_.count();
        if (count.n * perRow > static_cast<double>(left)) {
            if (!tally_.badField.empty()) throw FormatError(tally_.badField, tally_.badPlace);
            throw FormatError(at + quotedText(count.field.text) + "超出余下的文本：每行 " +
                                  std::to_string(perRow) + " 个字段，余下只有 " +
                                  std::to_string(left) + " 个字段",
                              place);
        }
        // A text of empty fields costs one byte per field in the text but a
        // whole Value in the model: the arrays of one read have a budget.
        const double bytes = (count.n + 1) * perRow * static_cast<double>(sizeof(Value));
        if (static_cast<double>(arrayBytes_) + bytes > static_cast<double>(maxArrayBytes_)) {
            throw FormatError(at + quotedText(count.field.text) + "过大：读入的数据将超过 " +
                                  std::to_string(maxArrayBytes_ >> 20) + " MB 的内存上限",
                              place);
        }
        arrayBytes_ += static_cast<std::size_t>(bytes);
        return static_cast<long>(count.n);
    }

    // The line of the field taken last.
    long line() const { return field_.line; }

  private:
    FieldReader& fields_;
    FieldTally tally_;
    std::size_t maxArrayBytes_;
    std::size_t arrayBytes_ = 0;
    Field field_;
    bool any_ = false;
};

void readHeading(BlockReader& r, Frame& f) {
    static const char* const kLabels[] = {"题名", "编号", "时间"};
    for (int i = 0; i < 3; ++i) f.headingTexts[i] = r.take(Slot{"标题", kLabels[i]}).text;
}

// The count of each table, as read (by table position in modelTables()).
using TableCounts = std::array<Count, tables::kAll.size()>;

// E, the counts of the tables that have no record of their own (elements,
// nodes, constraints, in table order), and the number of load cases.
TableCounts readControl(BlockReader& r, Frame& f) {
    const Slot control{"控制数据", ""};
    TableCounts counts;
    f.modulusE = r.value(control.at("弹模E"));
    for (std::size_t k = 0; k < modelTables().size(); ++k) {
        const ModelTable& t = modelTables()[k];
        if (t.countRecord) continue;
        counts[k] = r.count(control.at(t.countLabel));
        f.*t.count = counts[k].n;
    }
    f.loadCaseCount = r.value(control.at("荷载情况"));
    return counts;
}

// The rows of a table, its arrays allocated together for them.
void readRows(BlockReader& r, const ModelTable& t, const Count& count, Frame& f,
              RecordLines& recordLines) {
    const long n = r.rows(count, static_cast<int>(t.columns.size()));
    t.allocate(f, n);
    std::vector<long>& lines = recordLines.of(t.kind);
    std::vector<long>& ends = recordLines.endsOf(t.kind);
    lines.clear();
    ends.clear();
    lines.reserve(static_cast<std::size_t>(n));
    ends.reserve(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i) {
        const Slot row{t.record, "", t.item, i};
        for (const ModelColumn& c : t.columns) {
            const Slot field = row.at(c.label());
            if (c.sixteenBit()) {
                (f.*c.endNodes)[i] = r.endNode(field);
            } else {
                (f.*c.values)[i] = r.value(field);
            }
            if (&c == &t.columns.front()) lines.push_back(r.line());
        }
        ends.push_back(r.line());
    }
}

void readModel(BlockReader& r, Frame& f, RecordLines& lines) {
    readHeading(r, f);
    TableCounts counts = readControl(r, f);
    for (std::size_t k = 0; k < modelTables().size(); ++k) {
        const ModelTable& t = modelTables()[k];
        if (t.countRecord) {
            counts[k] = r.count(Slot{t.record, t.countLabel});
            f.*t.count = counts[k].n;
        }
        readRows(r, t, counts[k], f, lines);
    }
}

// The well-formed fields of the scratch file, counted before the reading
// proper so that a count can be checked against the fields that remain
// before its rows are allocated. Counting stops at a malformed field,
// which fails the reading only if the reading gets that far.
FieldTally countFields(const ScratchFile& scratch) {
    FileSource source = scratch.open();
    FieldReader fields(source);
    Field field;
    try {
        while (fields.next(field)) {
        }
    } catch (const FormatError& e) {
        return FieldTally{fields.count(), e.what(), e.place()};
    }
    return FieldTally{fields.count(), {}, {}};
}

// A text that cannot be read fails with the first fault that the reading
// while typing shows for it, at the same place: a field that is no number
// (a full-width comma, a blank for a comma) shifts every field after it,
// and the reader alone would blame the end of the text far below it.
FormatError sameAsLiveReading(std::string_view text, const FormatError& failure) {
    const LiveReading live = readLive(text);
    if (live.state != LiveState::Fault || live.faults.empty()) return failure;
    return FormatError(live.faults.front().reason, live.faults.front().place);
}

}  // namespace

void giandata(Frame& f, std::string_view text, std::size_t maxArrayBytes) {
    RecordLines lines;
    giandata(f, text, lines, maxArrayBytes);
}

void giandata(Frame& f, std::string_view text, RecordLines& lines, std::size_t maxArrayBytes) {
    lines.clear();
    try {
        ScratchFile scratch;  // deletes the scratch file however this block is left
        scratch.write(text);
        FieldTally tally = countFields(scratch);
        {
            FileSource source = scratch.open();
            FieldReader fields(source);
            BlockReader reader(fields, std::move(tally), maxArrayBytes);
            readModel(reader, f, lines);
        }
        scratch.remove();
    } catch (const FormatError& e) {
        throw sameAsLiveReading(text, e);
    } catch (const KorvelError& e) {
        throw FormatError(e.what(), e.place());
    } catch (const std::bad_alloc&) {
        throw FormatError("内存不足，无法读入原始数据");
    } catch (const std::exception& e) {
        throw FormatError(std::string("读入原始数据时出错：") + e.what());
    }
}

}  // namespace korvel
