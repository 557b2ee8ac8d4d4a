// The live reading: the fields of the text are surveyed once, then read
// record by record as the raw data reader reads them, except that the end of the text
// is no fault (it tells what comes next) and a faulty field does not stop
// the reading unless the fields after it can no longer be told apart (a
// count that cannot be one, a quote that is not closed).
#include "rawdata/live_reading.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>
#include <utility>

#include "model/model_tables.h"
#include "rawdata/field_reader.h"
#include "rawdata/field_values.h"
#include "rawdata/live_rows.h"
#include "rawdata/typed_fields.h"

namespace korvel {

namespace {

// One field: its name in the reasons (as the reader names it) and in the
// format guide.
struct Column {
    const char* reason;
    const char* guide;
};

struct Slot {
    Column column;
    const char* item = nullptr;  // the row's kind, e.g. "结点"
    long row = 0;
};

struct TextEnded {};     // the text stops before the field asked for
struct ReadingStops {};  // a fault after which the fields cannot be told apart

const Column kHeading[] = {{"题名", "题名"}, {"编号", "编号"}, {"时间", "时间"}};
const Column kModulus{"弹模E", "弹模E"}, kElementCount{"单元总数", "单元总数"},
    kNodeCount{"结点总数", "结点总数"}, kConstraintCount{"约束条件总数", "约束条件总数"},
    kLoadCases{"荷载情况", "工况"}, kNodalCount{"结点荷载数", "结点荷载数"},
    kMemberCount{"非结点荷载数", "非结点荷载数"};

constexpr long kMaxRows = 32767;
constexpr long kMaxNodes = 10922;  // 3 degrees of freedom each within 16 bits

class LiveReader {
  public:
    LiveReader(std::string_view text, const FieldSurvey& survey, LiveReading& r, LivePlaces& p)
        : source_(text), fields_(source_), survey_(survey), r_(r), f_(r.frame), p_(p) {}

    void readModel() {
        for (int i = 0; i < 3; ++i) f_.headingTexts[i] = take({kHeading[i]}).text;
        f_.modulusE = value({kModulus}, p_.modulus);
        const long elements =
            count({kElementCount}, 1, kMaxRows, r_.declared.elementCount, &p_.elementCount);
        const long nodes = count({kNodeCount}, 1, kMaxNodes, r_.declared.nodeCount, &p_.nodeCount);
        const long constraints =
            count({kConstraintCount}, 1, kMaxRows, r_.declared.constraintCount, nullptr);
        f_.loadCaseCount = value({kLoadCases}, p_.loadCases);
        readTable(ItemKind::Element, elements, p_.element);
        readTable(ItemKind::Node, nodes, p_.node);
        readTable(ItemKind::Constraint, constraints, p_.constraint);
        const long nodal = count({kNodalCount}, 0, kMaxRows, r_.declared.nodalLoadCount, nullptr);
        readTable(ItemKind::NodalLoad, nodal, p_.nodalLoad);
        const long member =
            count({kMemberCount}, 0, kMaxRows, r_.declared.memberLoadCount, nullptr);
        readTable(ItemKind::MemberLoad, member, p_.memberLoad);
    }

    // The field the text ended before.
    const Slot& pending() const { return pending_; }

  private:
    // The next field; it stays valid until the next one is taken.
    const Field& take(const Slot& slot) {
        if (fields_.count() == survey_.usable) {
            if (survey_.malformed) {
                r_.faults.push_back(*survey_.malformed);
                throw ReadingStops{};
            }
            pending_ = slot;
            throw TextEnded{};
        }
        fields_.next(field_);
        return field_;
    }

    // A value field; a fault of the field is added, and the field then
    // kept as text so that no check takes it for a number.
    Value value(const Slot& slot, FieldPos& at) {
        const Field& field = take(slot);
        at = {field.line, field.index};
        try {
            Value v = fieldValue(field, slot.column.reason);
            if (v.isText()) notANumber(v, at);
            return v;
        } catch (const FormatError& e) {
            addFault(r_, e, at);
            return Value::fromText(field.text, namedField(field, slot.column.reason), field.line,
                                   field.index);
        }
    }

    void notANumber(const Value& v, FieldPos at) {
        try {
            (void)v.num();
        } catch (const KorvelError& e) {
            addFault(r_, e, at);
        }
    }

    // The end node: stored as 0 when its field holds no 16-bit number.
    std::int16_t endNode(const Slot& slot, FieldPos& at, bool& read) {
        const Field& field = take(slot);
        at = {field.line, field.index};
        try {
            const std::int16_t node = fieldEndNode(field, slot.column.reason);
            read = true;
            return node;
        } catch (const FormatError& e) {
            addFault(r_, e, at);
            read = false;
            return 0;
        }
    }

    // A count within least..most; a fault stops the reading.
    long count(const Slot& slot, long least, long most, std::optional<double>& declared,
               FieldPos* at) {
        const Field& field = take(slot);
        if (at != nullptr) *at = {field.line, field.index};
        try {
            const double n = fieldCount(field, slot.column.reason);
            declared = n;
            checkCountSizesArray(n, field, slot.column.reason);
            if (n < static_cast<double>(least) || n > static_cast<double>(most)) {
                std::string why = namedField(field, slot.column.reason) + quotedText(field.text) +
                                  "不是 " + std::to_string(least) + "～" + std::to_string(most) +
                                  " 之间的整数";
                if (most == kMaxNodes) why += "（每个结点有 3 个自由度，自由度总数不能超过 32767）";
                throw FormatError(why, placeOf(field));
            }
            return static_cast<long>(n);
        } catch (const FormatError& e) {
            addFault(r_, e, {});
            throw ReadingStops{};
        }
    }

    // Reads the rows of table `kind` that the text holds, up to `rows`; the
    // arrays hold exactly the rows that are complete. The text ending
    // inside a row (or before it) ends the reading there.
    void readTable(ItemKind kind, long rows, TablePlaces& places) {
        const ModelTable& table = modelTable(kind);
        const std::size_t perRow = table.columns.size();
        const long left = survey_.usable - fields_.count();
        const long complete = std::min(rows, left / static_cast<long>(perRow));
        table.allocate(f_, complete);
        f_.*table.count = static_cast<double>(complete);
        std::vector<long>& lines = r_.lines.of(kind);
        std::vector<long>& ends = r_.lines.endsOf(kind);
        lines.reserve(static_cast<std::size_t>(complete));
        ends.reserve(static_cast<std::size_t>(complete));
        places.perRow = static_cast<int>(perRow);
        places.fields.reserve(static_cast<std::size_t>(complete) * perRow);
        if (kind == ItemKind::Element) {
            p_.endNodeRead.assign(static_cast<std::size_t>(complete), false);
        }
        for (long row = 1; row <= rows; ++row) {
            std::array<Value, 4> values;
            std::array<FieldPos, 4> at;
            std::int16_t end = 0;
            bool endRead = false;
            for (std::size_t k = 0; k < perRow; ++k) {
                const ModelColumn& c = table.columns[k];
                const Slot slot{{c.label(), c.guide}, table.item, row};
                if (c.sixteenBit()) {
                    end = endNode(slot, at[k], endRead);
                } else {
                    values[k] = value(slot, at[k]);
                }
            }
            // Only complete rows come here: row <= complete.
            for (std::size_t k = 0; k < perRow; ++k) {
                const ModelColumn& c = table.columns[k];
                if (c.sixteenBit()) {
                    (f_.*c.endNodes)[row] = end;
                    p_.endNodeRead[static_cast<std::size_t>(row - 1)] = endRead;
                } else {
                    (f_.*c.values)[row] = std::move(values[k]);
                }
                places.fields.push_back(at[k]);
            }
            lines.push_back(at[0].line);
            ends.push_back(at[perRow - 1].line);
        }
    }

    StringSource source_;
    FieldReader fields_;
    const FieldSurvey& survey_;
    LiveReading& r_;
    Frame& f_;
    LivePlaces& p_;
    Field field_;
    Slot pending_;
};

// "结点 3 的 X坐标": a blank between a Chinese character and a Latin letter.
std::string describe(const Slot& slot) {
    const std::string guide = slot.column.guide;
    if (slot.item == nullptr) return guide;
    const bool latin = static_cast<unsigned char>(guide.front()) < 0x80;
    return std::string(slot.item) + " " + std::to_string(slot.row) + " 的" + (latin ? " " : "") +
           guide;
}

std::string whole(double x) { return std::to_string(static_cast<long long>(x)); }

std::string completeMessage(const Frame& f) {
    return "已读入：单元 " + whole(f.elementCount) + "，结点 " + whole(f.nodeCount) +
           "，约束条件 " + whole(f.constraintCount) + "，荷载：结点荷载 " +
           whole(f.nodalLoadCount) + "、非结点荷载 " + whole(f.memberLoadCount);
}

void finish(LiveReading& r, bool ended, const Slot& pending, long nextLine) {
    std::stable_sort(r.faults.begin(), r.faults.end(), [](const LiveFault& a, const LiveFault& b) {
        return a.place.line != b.place.line ? a.place.line < b.place.line
                                            : a.place.field < b.place.field;
    });
    if (!r.faults.empty()) {
        r.state = LiveState::Fault;
        r.message = r.faults.front().reason;
        r.place = r.faults.front().place;
    } else if (ended) {
        r.state = LiveState::Incomplete;
        r.nextLine = nextLine;
        r.message = "下一项：第 " + std::to_string(nextLine) + " 行，" + describe(pending);
    } else {
        r.state = LiveState::Complete;
        r.message = completeMessage(r.frame);
    }
}

}  // namespace

LiveReading readLive(std::string_view text) {
    LiveReading r;
    try {
        const FieldSurvey survey = surveyFields(text);
        LivePlaces places;
        LiveReader reader(text, survey, r, places);
        bool ended = false;
        try {
            reader.readModel();
        } catch (const TextEnded&) {
            ended = true;
        } catch (const ReadingStops&) {
        }
        checkLiveRows(r, places);
        finish(r, ended, reader.pending(), survey.endLine);
    } catch (const std::bad_alloc&) {
        r.state = LiveState::Fault;
        r.message = "内存不足，无法读入原始数据";
    } catch (const std::exception& e) {
        r.state = LiveState::Fault;
        r.message = std::string("读入原始数据时出错：") + e.what();
    }
    return r;
}

}  // namespace korvel
