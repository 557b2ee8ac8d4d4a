// The description of the seven data tables.
#include <QComboBox>
#include <QLineEdit>
#include <array>

#include "model/model_tables.h"
#include "review/data_table.h"
#include "review/field_refusal.h"
#include "review/list_rows.h"
#include "review/row_values.h"
#include "ui/locked_field.h"

namespace korvel {

namespace {

constexpr std::array<ListColumn, 4> kTitleColumns{
    {{u" PAGE1", 1000}, {u"      题名", 2000}, {u"      编号", 2000}, {u"      时间", 2000}}};
constexpr std::array<ListColumn, 6> kControlColumns{{{u" PAGE2", 1000},
                                                     {u"  弹模E", 1500},
                                                     {u"单元总数", 1000},
                                                     {u"结点总数", 1000},
                                                     {u"约束条件总数", 1500},
                                                     {u"工况", 1000}}};
constexpr std::array<ListColumn, 5> kMemberColumns{{{u" PAGE3", 1000},
                                                    {u"  始端号", 1200},
                                                    {u"  末端号", 1200},
                                                    {u"     面积  ", 1800},
                                                    {u"     惯性矩", 1800}}};
constexpr std::array<ListColumn, 4> kNodeColumns{
    {{u" PAGE4", 1000}, {u" 结点号", 1000}, {u"        X坐标", 2500}, {u"        y坐标", 2500}}};
constexpr std::array<ListColumn, 4> kSupportColumns{{{u" PAGE5", 1000},
                                                     {u" 结点号", 1000},
                                                     {u"       支承类型", 2500},
                                                     {u"       支座位移", 2500}}};
constexpr std::array<ListColumn, 5> kNodalLoadColumns{{{u"PAGE6", 1000},
                                                       {u"  受载结点号", 1500},
                                                       {u"   荷载PX", 1500},
                                                       {u"   荷载Py", 1500},
                                                       {u"   荷载pM", 1500}}};
constexpr std::array<ListColumn, 5> kMemberLoadColumns{{{u"PAGE7", 1000},
                                                        {u"  受载单元号", 1500},
                                                        {u"   受载类型", 1500},
                                                        {u"   受载大小", 1500},
                                                        {u"  距始端距离", 1500}}};

// The arrays of a model table (model/model_tables.h) and whether they have row k.
template <ItemKind kind>
void allocateRows(EditedFrame& f, long n) {
    modelTable(kind).allocate(f, n);
}
template <ItemKind kind>
bool holdsRows(const EditedFrame& f, long k) {
    return k >= 1 && k <= modelTable(kind).allocatedRows(f);
}

// The supports keep the node text of each row beside their arrays.
void allocateSupports(EditedFrame& f, long n) {
    allocateRows<ItemKind::Constraint>(f, n);
    f.supportNodeText.allocate(n);
}
bool holdsSupport(const EditedFrame& f, long k) {
    return holdsRows<ItemKind::Constraint>(f, k) && k <= f.supportNodeText.upper();
}

// The counts are fixed once stored: the four count boxes are locked. The
// modulus stays editable.
void lockCounts(FrmplanControls& c) {
    for (int i = 1; i <= 4; ++i) lockField(c.t2[static_cast<std::size_t>(i)]);
}

const std::array<TableDescriptor, kListCount> kTables{{
    {.table = DataTable::Title,
     .list = 0,
     .step = 0,
     .columns = kTitleColumns,
     .fields =
         [](const FrmplanControls& c) {
             return std::vector<QWidget*>{c.T1[0], c.T1[1], c.T1[2]};
         },
     .refusal = labelledRefusal,
     .convert = titleValues},
    {.table = DataTable::Control,
     .list = 1,
     .step = 1,
     .columns = kControlColumns,
     .fields =
         [](const FrmplanControls& c) {
             return std::vector<QWidget*>{c.t2[0], c.t2[1], c.t2[2], c.t2[3], c.t2[4]};
         },
     .refusal = controlRefusal,
     .convert = controlValues,
     .afterStore = lockCounts},
    {.table = DataTable::Members,
     .list = 2,
     .step = 2,
     .key = "z1",
     .counterSlot = 1,
     .caption = u"杆件单元(%1)数据输入：",
     .columns = kMemberColumns,
     .count = &Frame::elementCount,
     .fields =
         [](const FrmplanControls& c) {
             return std::vector<QWidget*>{c.C3[0], c.C3[1], c.T3[0], c.T3[1]};
         },
     .labels = {u"始端号", u"末端号", u"面积", u"惯性矩"},
     .allocate = allocateRows<ItemKind::Element>,
     .holds = holdsRows<ItemKind::Element>,
     .refusal = memberRefusal,
     .convert = memberValues},
    {.table = DataTable::Nodes,
     .list = 3,
     .step = 3,
     .key = "z2",
     .counterSlot = 2,
     .caption = u"结点(%1)坐标输入：",
     .columns = kNodeColumns,
     .count = &Frame::nodeCount,
     .fields =
         [](const FrmplanControls& c) {
             return std::vector<QWidget*>{nullptr, c.T4[0], c.T4[1]};
         },
     .labels = {nullptr, u"X坐标", u"Y坐标"},
     .allocate = allocateRows<ItemKind::Node>,
     .holds = holdsRows<ItemKind::Node>,
     .refusal = labelledRefusal,
     .convert = nodeValues},
    {.table = DataTable::Supports,
     .list = 4,
     .step = 4,
     .key = "z3",
     .counterSlot = 3,
     .caption = u"支座条件(%1)：",
     .unpicked = u"没有选择支承类型",
     .columns = kSupportColumns,
     .count = &Frame::constraintCount,
     .choice = &EditedFrame::supportTypeChoice,
     .fields =
         [](const FrmplanControls& c) {
             return std::vector<QWidget*>{c.C5, c.ICombo1, c.T5};
         },
     .picker = [](const FrmplanControls& c) { return c.ICombo1; },
     .labels = {nullptr, nullptr, u"支座位移量"},
     .allocate = allocateSupports,
     .holds = holdsSupport,
     .refusal = supportRefusal,
     .convert = supportValues},
    {.table = DataTable::NodalLoads,
     .list = 5,
     .step = 5,
     .key = "z4",
     .counterSlot = 4,
     .caption = u"第(%1)个结点荷载输入：",
     .columns = kNodalLoadColumns,
     .count = &Frame::nodalLoadCount,
     .fields =
         [](const FrmplanControls& c) {
             return std::vector<QWidget*>{c.C6, c.T6[1], c.T6[2], c.T6[3]};
         },
     .labels = {u"受载结点号", u"PX", u"PY", u"M"},
     .allocate = allocateRows<ItemKind::NodalLoad>,
     .holds = holdsRows<ItemKind::NodalLoad>,
     .refusal = labelledRefusal,
     .convert = nodalLoadValues},
    {.table = DataTable::MemberLoads,
     .list = 6,
     .step = 7,
     .key = "z5",
     .counterSlot = -1,
     .caption = u"第(%1)个单元荷载输入：",
     .unpicked = u"没有选择受载类型",
     .columns = kMemberLoadColumns,
     .count = &Frame::memberLoadCount,
     .choice = &EditedFrame::loadTypeChoice,
     .fields =
         [](const FrmplanControls& c) {
             return std::vector<QWidget*>{c.C7, c.ICombo2, c.T7[1], c.T7[2]};
         },
     .picker = [](const FrmplanControls& c) { return c.ICombo2; },
     .labels = {u"受载单元号", nullptr, u"荷载大小", u"荷载至始端距离"},
     .allocate = allocateRows<ItemKind::MemberLoad>,
     .holds = holdsRows<ItemKind::MemberLoad>,
     .refusal = memberLoadRefusal,
     .convert = memberLoadValues},
}};

}  // namespace

const TableDescriptor& descriptor(DataTable table) {
    return kTables[static_cast<std::size_t>(table)];
}

const TableDescriptor* descriptorAt(int list) {
    if (list < 0 || list >= kListCount) return nullptr;
    return &kTables[static_cast<std::size_t>(list)];
}

const TableDescriptor* descriptorWithKey(const std::string& key) {
    for (const TableDescriptor& d : kTables) {
        if (!key.empty() && key == d.key) return &d;
    }
    return nullptr;
}

const TableDescriptor* descriptorOpenedAt(double step) {
    for (const TableDescriptor& d : kTables) {
        if (d.step > 0 && d.step == step) return &d;
    }
    return nullptr;
}

int enteredRows(const EditedFrame& f, const TableDescriptor& d) {
    if (d.counterSlot < 0) return f.memberLoadEntryCount;
    return static_cast<int>(f.entryCounters[static_cast<std::size_t>(d.counterSlot)]);
}

void setEnteredRows(EditedFrame& f, const TableDescriptor& d, int k) {
    if (d.counterSlot < 0) {
        f.memberLoadEntryCount = static_cast<std::int16_t>(k);
    } else {
        f.entryCounters[static_cast<std::size_t>(d.counterSlot)] = k;
    }
}

QStringList rowTexts(const FrmplanControls& c, const TableDescriptor& d, int k) {
    QStringList texts;
    const QComboBox* picker = d.picker != nullptr ? d.picker(c) : nullptr;
    for (const QWidget* field : d.fields(c)) {
        if (field == nullptr) {
            texts << QString::number(k);
        } else if (field == picker) {
            texts << QString::number(picker->currentIndex() + 1);
        } else if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
            texts << line->text();
        } else {
            texts << qobject_cast<const QComboBox*>(field)->currentText();
        }
    }
    return texts;
}

std::vector<const QWidget*> requiredFields(const FrmplanControls& c, const TableDescriptor& d) {
    std::vector<const QWidget*> required;
    const QComboBox* picker = d.picker != nullptr ? d.picker(c) : nullptr;
    for (const QWidget* field : d.fields(c)) {
        if (field != nullptr && field != picker) required.push_back(field);
    }
    return required;
}

}  // namespace korvel
