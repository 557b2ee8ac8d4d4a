// The five tables of the model input, each described once: its rows' kind,
// its count, and its columns in the order of the fields of a row in the raw
// data text, each with its array in the frame and its name in the format
// guide. The raw data reader and writer, the reading while typing, the
// input echo, the model of the results and the data lists take their
// columns from here; the allocation of a table's arrays is here too.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>

#include "model/frame.h"
#include "model/item_ref.h"

namespace korvel {

// One field of a row and the array that holds it.
struct ModelColumn {
    Array1<Value> ModelInput::*values = nullptr;           // a column of values
    Array1<std::int16_t> ModelInput::*endNodes = nullptr;  // the 16-bit end nodes
    const char* guide = "";  // the field's name in the format guide: "始点号"

    // The field's name in the reasons, as its array is named: "始端号".
    const char* label() const;
    // The column of end nodes, held as 16-bit whole numbers.
    constexpr bool sixteenBit() const { return endNodes != nullptr; }
    // The number in row i (an end node as it stands). Throws IndexError
    // outside the allocation, NotANumberError for a value kept as text.
    double num(const Frame& f, long i) const;
    // Stores v in row i; an end node is converted to 16 bits (OverflowError).
    void set(Frame& f, long i, const Value& v) const;
    void allocate(Frame& f, long n) const;
    long upper(const Frame& f) const;
};

struct ModelTable {
    ItemKind kind;
    const char* item;        // a row in the reasons: "单元" (单元 3 的面积)
    const char* record;      // its rows' record in the reader's reasons: "单元数据"
    const char* countLabel;  // its count: "单元总数"
    double ModelInput::*count;
    // The count is a record of its own just before the rows (the two load
    // tables); else a field of the control record.
    bool countRecord;
    std::span<const ModelColumn> columns;

    // Every column over 1..n, all zero, their earlier contents discarded.
    void allocate(Frame& f, long n) const;
    // The rows that every column has a slot for.
    long allocatedRows(const Frame& f) const;
};

namespace tables {

inline constexpr std::array<ModelColumn, 4> kElements{{
    {.values = &ModelInput::elemStartNode, .guide = "始点号"},
    {.endNodes = &ModelInput::elemEndNode, .guide = "终点号"},
    {.values = &ModelInput::elemArea, .guide = "面积"},
    {.values = &ModelInput::elemInertia, .guide = "惯性矩"},
}};
inline constexpr std::array<ModelColumn, 2> kNodes{{
    {.values = &ModelInput::nodeX, .guide = "X坐标"},
    {.values = &ModelInput::nodeY, .guide = "y坐标"},
}};
// The guide shows the code as the node number and the support type after it.
inline constexpr std::array<ModelColumn, 2> kConstraints{{
    {.values = &ModelInput::supportCode, .guide = "结点号及支承类型"},
    {.values = &ModelInput::supportDisp, .guide = "支座位移"},
}};
inline constexpr std::array<ModelColumn, 4> kNodalLoads{{
    {.values = &ModelInput::nodalLoadNode, .guide = "受载结点号"},
    {.values = &ModelInput::nodalLoadPX, .guide = "荷载PX"},
    {.values = &ModelInput::nodalLoadPY, .guide = "荷载Py"},
    {.values = &ModelInput::nodalLoadPM, .guide = "荷载pM"},
}};
inline constexpr std::array<ModelColumn, 4> kMemberLoads{{
    {.values = &ModelInput::memberLoadElem, .guide = "受载单元号"},
    {.values = &ModelInput::memberLoadType, .guide = "受载类型"},
    {.values = &ModelInput::memberLoadValue, .guide = "受载大小"},
    {.values = &ModelInput::memberLoadDist, .guide = "距始端距离"},
}};

// In the order of the raw data text.
inline constexpr std::array<ModelTable, 5> kAll{{
    {ItemKind::Element, "单元", "单元数据", "单元总数", &ModelInput::elementCount, false,
     kElements},
    {ItemKind::Node, "结点", "结点数据", "结点总数", &ModelInput::nodeCount, false, kNodes},
    {ItemKind::Constraint, "约束条件", "约束数据", "约束条件总数", &ModelInput::constraintCount,
     false, kConstraints},
    {ItemKind::NodalLoad, "结点荷载", "结点荷载数据", "结点荷载数", &ModelInput::nodalLoadCount,
     true, kNodalLoads},
    {ItemKind::MemberLoad, "非结点荷载", "非结点荷载数据", "非结点荷载数",
     &ModelInput::memberLoadCount, true, kMemberLoads},
}};

}  // namespace tables

// The five tables in the order of the raw data text.
constexpr std::span<const ModelTable> modelTables() { return tables::kAll; }

// The table of a kind of row; ItemKind::None names none.
constexpr const ModelTable& modelTable(ItemKind kind) {
    for (const ModelTable& t : tables::kAll) {
        if (t.kind == kind) return t;
    }
    throw std::invalid_argument("no model table of this kind");
}

}  // namespace korvel
