// The records of the raw data text, read field by field in the order of the
// record table: the heading, the control record, and each table's rows
// after its count (model/model_tables.h). The two modes differ only where
// a fault is found, where the text ends, when a count is checked and how
// many rows a table is given; the fields, the limits and the reasons are
// the same.
#include "rawdata/record_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

#include "model/model_tables.h"
#include "model/numeric.h"
#include "rawdata/count_limits.h"

namespace korvel {

namespace {

enum class ReadMode { Strict, Lenient };

// What a field stands for, for the reasons of a fault and for the field
// that comes next.
struct Slot {
    const char* block;           // the record it belongs to, e.g. "单元数据"
    const char* label;           // the field in the reasons, e.g. "面积"
    const char* guide;           // the field in the format guide
    const char* item = nullptr;  // the row's kind, e.g. "单元"
    long row = 0;
};

// A count as read, with where it stood.
struct Count {
    double n = 0;
    Field field;
    const char* label = "";
    CountLimit limit;
};

struct TextEnded {};     // lenient: the text stops before the field asked for
struct ReadingStops {};  // lenient: a fault after which the fields cannot be told apart

// "第 3 行第 2 个字段（面积）"
std::string namedField(const Field& field, const char* label) {
    return fieldPlace(field) + "（" + label + "）";
}

std::string quotedText(const std::string& text) { return "“" + text + "”"; }

ErrorPlace placeOf(const Field& field) { return ErrorPlace::atField(field.line, field.index); }

FieldPos posOf(const Field& field) { return {field.line, field.index}; }

FormatError beyondDouble(const Field& field, const char* label) {
    return FormatError(namedField(field, label) + quotedText(field.text) + "超出双精度数范围",
                       placeOf(field));
}

FormatError notANumber(const Field& field, const char* label) {
    return FormatError(namedField(field, label) + quotedText(field.text) + "不是数字",
                       placeOf(field));
}

FormatError beyondSixteenBits(const Field& field, const char* label) {
    return FormatError(namedField(field, label) + field.text + " 超出 16 位整数范围",
                       placeOf(field));
}

// Whether a count can size its table's arrays: not negative, whole and
// within its limit.
void checkCount(const Count& c) {
    if (c.n < 0) throw FormatError(namedField(c.field, c.label) + "为负数", placeOf(c.field));
    if (c.n != std::floor(c.n)) {
        throw FormatError(namedField(c.field, c.label) + quotedText(c.field.text) + "不是整数",
                          placeOf(c.field));
    }
    if (!c.limit.holds(c.n)) {
        throw FormatError(namedField(c.field, c.label) + countOutsideReason(c.field.text, c.limit),
                          placeOf(c.field));
    }
}

// "结点 3 的 X坐标": a blank between a Chinese character and a Latin letter.
std::string describe(const Slot& slot) {
    const std::string guide = slot.guide;
    if (slot.item == nullptr) return guide;
    const bool latin = static_cast<unsigned char>(guide.front()) < 0x80;
    return std::string(slot.item) + " " + std::to_string(slot.row) + " 的" + (latin ? " " : "") +
           guide;
}

// The mode is a parameter of the type, so that each mode's reading is
// compiled without the other's branches.
template <ReadMode mode>
class RecordReader {
  public:
    RecordReader(ByteSource& source, const FieldSurvey& survey, Frame& f, RecordLines& lines,
                 LenientRead* notes, std::size_t maxArrayBytes)
        : fields_(source),
          survey_(survey),
          f_(f),
          lines_(lines),
          notes_(notes),
          maxArrayBytes_(maxArrayBytes) {}

    void readModel() {
        static const char* const kHeading[] = {"题名", "编号", "时间"};
        for (int i = 0; i < 3; ++i) {
            f_.headingTexts[i] = take({"标题", kHeading[i], kHeading[i]}).text;
        }
        // E, the counts of the tables that have no record of their own
        // (elements, nodes, constraints, in table order), the load cases.
        std::array<Count, tables::kAll.size()> counts;
        f_.modulusE = value({"控制数据", "弹模E", "弹模E"}, places().modulus);
        for (std::size_t k = 0; k < modelTables().size(); ++k) {
            const ModelTable& t = modelTables()[k];
            if (!t.countRecord) counts[k] = count(t, "控制数据");
        }
        f_.loadCaseCount = value({"控制数据", "荷载情况", "工况"}, places().loadCases);
        for (std::size_t k = 0; k < modelTables().size(); ++k) {
            const ModelTable& t = modelTables()[k];
            if (t.countRecord) counts[k] = count(t, t.record);
            readTable(t, counts[k]);
        }
    }

  private:
    static constexpr bool strict() { return mode == ReadMode::Strict; }
    RecordPlaces& places() { return notes_ != nullptr ? notes_->places : unusedPlaces_; }

    // A fault of the text: the strict mode throws it; the lenient mode
    // records it and, when the fields after it cannot be told apart, stops.
    void fault(const FormatError& e, bool stops) {
        if (strict()) throw e;
        addFault(notes_->faults, e, {});
        if (stops) throw ReadingStops{};
    }

    // The next field; it stays valid until the next one is taken.
    const Field& take(const Slot& slot) {
        if (fields_.count() == survey_.usable) {
            if (survey_.malformed) {
                fault(FormatError(survey_.malformed->reason, survey_.malformed->place), true);
            }
            if (!strict()) {
                notes_->ended = true;
                notes_->pending = describe(slot);
                throw TextEnded{};
            }
            const bool any = fields_.count() > 0;
            std::string why = any ? fieldPlace(field_) + "之后文本已结束" : "文本中没有任何数据";
            why += std::string("：还缺") + slot.block + "（";
            if (slot.item != nullptr)
                why += std::string(slot.item) + " " + std::to_string(slot.row) + " 的";
            throw FormatError(why + slot.label + "）", any ? placeOf(field_) : ErrorPlace{});
        }
        fields_.next(field_);
        return field_;
    }

    // A value field: a number (an empty field is 0), or else the text
    // itself, kept with its place; the lenient mode records it as a fault.
    Value value(const Slot& slot, FieldPos& at) {
        const Field& field = take(slot);
        at = posOf(field);
        double x = 0;
        switch (parseNumber(field.text, x)) {
            case NumberKind::Empty:
            case NumberKind::Number:
                return Value(x);
            case NumberKind::OutOfRange:
                // Kept as text, so that no check takes it for a number.
                fault(beyondDouble(field, slot.label), false);
                return Value::fromText(field.text, namedField(field, slot.label), field.line,
                                       field.index);
            case NumberKind::NotANumber:
                break;
        }
        Value v =
            Value::fromText(field.text, namedField(field, slot.label), field.line, field.index);
        if (!strict()) {
            // The reason is the computation's, which would fail on it.
            try {
                (void)v.num();
            } catch (const KorvelError& e) {
                addFault(notes_->faults, e, at);
            }
        }
        return v;
    }

    // The end node, converted to 16 bits; the lenient mode keeps 0 for a
    // field that holds none, and `read` tells which.
    std::int16_t endNode(const Slot& slot, FieldPos& at, bool& read) {
        const Field& field = take(slot);
        at = posOf(field);
        read = false;
        double x = 0;
        switch (parseNumber(field.text, x)) {
            case NumberKind::Empty:
            case NumberKind::Number:
                break;
            case NumberKind::OutOfRange:
                fault(beyondSixteenBits(field, slot.label), false);
                return 0;
            case NumberKind::NotANumber:
                fault(notANumber(field, slot.label), false);
                return 0;
        }
        std::int16_t node = 0;
        try {
            // The reason is this reader's own: the label alone is enough
            // for the conversion, which spares a text for every end node.
            node = toInt16(x, slot.label);
        } catch (const OverflowError&) {
            fault(beyondSixteenBits(field, slot.label), false);
            return 0;
        }
        read = true;
        return node;
    }

    // The count of table `t` in `block`, a number. The strict mode stores
    // it as read and checks it when its table is allocated, after the rest
    // of the control record; the lenient mode checks it at once and stops
    // at a count that cannot be one, but takes a count of 0 of a table that
    // needs rows as a text not yet finished.
    Count count(const ModelTable& t, const char* block) {
        const Field& field = take({block, t.countLabel, t.countLabel});
        if (t.kind == ItemKind::Element) places().elementCount = posOf(field);
        if (t.kind == ItemKind::Node) places().nodeCount = posOf(field);
        double x = 0;
        switch (parseNumber(field.text, x)) {
            case NumberKind::Empty:
            case NumberKind::Number:
                break;
            case NumberKind::OutOfRange:
                fault(beyondDouble(field, t.countLabel), true);
                break;
            case NumberKind::NotANumber:
                fault(notANumber(field, t.countLabel), true);
                break;
        }
        Count c{x + 0.0, field, t.countLabel, countLimit(t.kind)};  // + 0.0 turns -0 into 0
        if (strict()) {
            f_.*t.count = c.n;
        } else {
            notes_->declared.of(t.kind) = c.n;
            if (c.n == 0 && c.limit.least > 0) {
                // A frame being drawn has no rows of this table yet: a text
                // not finished, no fault while it is typed, unless the text
                // has faults, which the count of 0 then comes first of.
                if (notes_->missing.empty()) {
                    notes_->missing =
                        std::string("尚未输入") + t.item + "：" + t.countLabel + "为 0";
                    try {
                        checkCount(c);
                    } catch (const FormatError& e) {
                        addFault(notes_->zeroCount, e, {});
                    }
                }
                return c;
            }
            try {
                checkCount(c);
            } catch (const FormatError& e) {
                fault(e, true);
            }
        }
        return c;
    }

    // The strict mode's rows of a count: it must size an array within its
    // limit and the rest of the text must hold them, or it fails before
    // anything is allocated.
    long strictRows(const Count& count, int perRow) {
        checkCount(count);
        const long left = survey_.usable - fields_.count();
        if (count.n * perRow > static_cast<double>(left)) {
            if (survey_.malformed)
                throw FormatError(survey_.malformed->reason, survey_.malformed->place);
            throw FormatError(namedField(count.field, count.label) + quotedText(count.field.text) +
                                  "超出余下的文本：每行 " + std::to_string(perRow) +
                                  " 个字段，余下只有 " + std::to_string(left) + " 个字段",
                              placeOf(count.field));
        }
        // A text of empty fields costs one byte per field in the text but a
        // whole Value in the model: the arrays of one read have a budget.
        const double bytes = (count.n + 1) * perRow * static_cast<double>(sizeof(Value));
        if (static_cast<double>(arrayBytes_) + bytes > static_cast<double>(maxArrayBytes_)) {
            throw FormatError(namedField(count.field, count.label) + quotedText(count.field.text) +
                                  "过大：读入的数据将超过 " + std::to_string(maxArrayBytes_ >> 20) +
                                  " MB 的内存上限",
                              placeOf(count.field));
        }
        arrayBytes_ += static_cast<std::size_t>(bytes);
        return static_cast<long>(count.n);
    }

    // The rows of table `t`, its arrays allocated together for them: all
    // `count` rows in the strict mode, the rows that the text holds
    // completely in the lenient mode, whose reading ends where the text
    // ends inside a row (or before it).
    void readTable(const ModelTable& t, const Count& count) {
        const auto perRow = static_cast<int>(t.columns.size());
        const long rows = strict() ? strictRows(count, perRow) : static_cast<long>(count.n);
        const long stored =
            strict() ? rows : std::min(rows, (survey_.usable - fields_.count()) / perRow);
        t.allocate(f_, stored);
        if (!strict()) f_.*t.count = static_cast<double>(stored);
        std::vector<long>& lines = lines_.of(t.kind);
        std::vector<long>& ends = lines_.endsOf(t.kind);
        lines.clear();
        ends.clear();
        lines.reserve(static_cast<std::size_t>(stored));
        ends.reserve(static_cast<std::size_t>(stored));
        TablePlaces* at = nullptr;
        if (!strict()) {
            at = &places().of(t.kind);
            at->perRow = perRow;
            at->fields.reserve(static_cast<std::size_t>(stored) * static_cast<std::size_t>(perRow));
            if (t.kind == ItemKind::Element) {
                places().endNodeRead.assign(static_cast<std::size_t>(stored), false);
            }
        }
        Value unstored;
        for (long row = 1; row <= rows; ++row) {
            const bool store = strict() || row <= stored;
            for (const ModelColumn& c : t.columns) {
                const Slot slot{t.record, c.label(), c.guide, t.item, row};
                FieldPos pos;
                if (c.sixteenBit()) {
                    bool read = false;
                    const std::int16_t node = endNode(slot, pos, read);
                    if (store) {
                        (f_.*c.endNodes)[row] = node;
                        if (at != nullptr)
                            places().endNodeRead[static_cast<std::size_t>(row - 1)] = read;
                    }
                } else if (store) {
                    (f_.*c.values)[row] = value(slot, pos);
                } else {
                    unstored = value(slot, pos);
                }
                if (!store) continue;
                if (&c == &t.columns.front()) lines.push_back(field_.line);
                if (at != nullptr) at->fields.push_back(pos);
            }
            if (store) ends.push_back(field_.line);
        }
    }

    FieldReader fields_;
    const FieldSurvey& survey_;
    Frame& f_;
    RecordLines& lines_;
    LenientRead* notes_;
    RecordPlaces unusedPlaces_;
    std::size_t maxArrayBytes_;
    std::size_t arrayBytes_ = 0;
    Field field_;
};

}  // namespace

TablePlaces& RecordPlaces::of(ItemKind kind) {
    switch (kind) {
        case ItemKind::Element:
            return element;
        case ItemKind::Node:
            return node;
        case ItemKind::Constraint:
            return constraint;
        case ItemKind::NodalLoad:
            return nodalLoad;
        case ItemKind::MemberLoad:
        case ItemKind::None:
            break;
    }
    return memberLoad;
}

std::optional<double>& DeclaredCounts::of(ItemKind kind) {
    switch (kind) {
        case ItemKind::Element:
            return elementCount;
        case ItemKind::Node:
            return nodeCount;
        case ItemKind::Constraint:
            return constraintCount;
        case ItemKind::NodalLoad:
            return nodalLoadCount;
        case ItemKind::MemberLoad:
        case ItemKind::None:
            break;
    }
    return memberLoadCount;
}

void addFault(std::vector<ReadFault>& faults, const KorvelError& e, FieldPos at) {
    ErrorPlace place = e.place();
    if (place.line == 0) {
        place.line = at.line;
        place.field = at.field;
    }
    faults.push_back(ReadFault{e.what(), place});
}

void readRecordsStrict(ByteSource& source, const FieldSurvey& survey, Frame& f, RecordLines& lines,
                       std::size_t maxArrayBytes) {
    RecordReader<ReadMode::Strict>(source, survey, f, lines, nullptr, maxArrayBytes).readModel();
}

LenientRead readRecordsLenient(ByteSource& source, const FieldSurvey& survey, Frame& f,
                               RecordLines& lines) {
    LenientRead notes;
    try {
        RecordReader<ReadMode::Lenient>(source, survey, f, lines, &notes, 0).readModel();
    } catch (const TextEnded&) {
    } catch (const ReadingStops&) {
    }
    return notes;
}

}  // namespace korvel
