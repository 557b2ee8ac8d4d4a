// The raw data reader: the text goes to the scratch file and is read back
// from it field by field, block by block into the model.
//
// Only the structure is checked: enough fields, counts that can size an
// array, an end node that fits 16 bits. A value field that is not a number
// is kept as its text and fails the computation that uses it.
#include "rawdata/raw_reader.h"

#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "model/errors.h"
#include "rawdata/field_reader.h"
#include "rawdata/field_values.h"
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

struct ControlCounts {
    Count elements, nodes, constraints;
};

ControlCounts readControl(BlockReader& r, Frame& f) {
    const Slot control{"控制数据", ""};
    ControlCounts c;
    f.modulusE = r.value(control.at("弹模E"));
    c.elements = r.count(control.at("单元总数"));
    f.elementCount = c.elements.n;
    c.nodes = r.count(control.at("结点总数"));
    f.nodeCount = c.nodes.n;
    c.constraints = r.count(control.at("约束条件总数"));
    f.constraintCount = c.constraints.n;
    f.loadCaseCount = r.value(control.at("荷载情况"));
    return c;
}

void readElements(BlockReader& r, Frame& f, const Count& count, std::vector<long>& lines) {
    const long n = r.rows(count, 4);
    lines.clear();
    lines.reserve(static_cast<std::size_t>(n));
    allocateElements(f, n);
    for (long i = 1; i <= n; ++i) {
        const Slot row{"单元数据", "", "单元", i};
        f.elemStartNode[i] = r.value(row.at(f.elemStartNode.label()));
        lines.push_back(r.line());
        f.elemEndNode[i] = r.endNode(row.at(f.elemEndNode.label()));
        f.elemArea[i] = r.value(row.at(f.elemArea.label()));
        f.elemInertia[i] = r.value(row.at(f.elemInertia.label()));
    }
}

// Rows whose fields are all values, one array per field, allocated together.
void readValueRows(BlockReader& r, const Count& count, const Slot& rowKind,
                   std::initializer_list<Array1<Value>*> columns, Frame& f,
                   void (*allocate)(Frame&, long), std::vector<long>& lines) {
    const long n = r.rows(count, static_cast<int>(columns.size()));
    allocate(f, n);
    lines.clear();
    lines.reserve(static_cast<std::size_t>(n));
    for (long i = 1; i <= n; ++i) {
        Slot row = rowKind;
        row.row = i;
        bool first = true;
        for (Array1<Value>* column : columns) {
            (*column)[i] = r.value(row.at(column->label()));
            if (first) lines.push_back(r.line());
            first = false;
        }
    }
}

void readModel(BlockReader& r, Frame& f, RecordLines& lines) {
    readHeading(r, f);
    const ControlCounts c = readControl(r, f);
    readElements(r, f, c.elements, lines.element);
    readValueRows(r, c.nodes, Slot{"结点数据", "", "结点"}, {&f.nodeX, &f.nodeY}, f, allocateNodes,
                  lines.node);
    readValueRows(r, c.constraints, Slot{"约束数据", "", "约束条件"},
                  {&f.supportCode, &f.supportDisp}, f, allocateConstraints, lines.constraint);

    const Count nodal = r.count(Slot{"结点荷载数据", "结点荷载数"});
    f.nodalLoadCount = nodal.n;
    readValueRows(r, nodal, Slot{"结点荷载数据", "", "结点荷载"},
                  {&f.nodalLoadNode, &f.nodalLoadPX, &f.nodalLoadPY, &f.nodalLoadPM}, f,
                  allocateNodalLoads, lines.nodalLoad);

    const Count member = r.count(Slot{"非结点荷载数据", "非结点荷载数"});
    f.memberLoadCount = member.n;
    readValueRows(r, member, Slot{"非结点荷载数据", "", "非结点荷载"},
                  {&f.memberLoadElem, &f.memberLoadType, &f.memberLoadValue, &f.memberLoadDist}, f,
                  allocateMemberLoads, lines.memberLoad);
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
    } catch (const FormatError&) {
        throw;
    } catch (const KorvelError& e) {
        throw FormatError(e.what(), e.place());
    } catch (const std::bad_alloc&) {
        throw FormatError("内存不足，无法读入原始数据");
    } catch (const std::exception& e) {
        throw FormatError(std::string("读入原始数据时出错：") + e.what());
    }
}

}  // namespace korvel
