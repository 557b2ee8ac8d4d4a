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

// The first column of every list holds the row number under a "PAGEn" heading, and each later
// column shows one entry of the table's fields in the same order; widths are in twips.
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

// The counts are fixed once stored: the four count boxes are locked. The
// modulus stays editable.
void lockCounts(FrmplanControls& c) {
    // Boxes t2[1]..t2[4] are the four count columns; t2[0], the modulus checked by controlRefusal,
    // is left out of the loop.
    for (int i = 1; i <= 4; ++i) lockField(c.t2[static_cast<std::size_t>(i)]);
}

// Both descriptor and descriptorAt index this array directly, so entry i must be the table whose
// enum value and .list are both i. Each fields list is one shorter than its columns.
const std::array<TableDescriptor, kListCount> kTables{{
    {.table = DataTable::Title,
     .list = 0,
     .opensAt = GuidedStep::Title,
     .columns = kTitleColumns,
     .fields =
         [](const FrmplanControls& c) {
             // The title has no labels, so labelledRefusal reads none of these three fields and
             // never refuses a title row.
             return std::vector<QWidget*>{c.T1[0], c.T1[1], c.T1[2]};
         },
     .refusal = labelledRefusal,
     .convert = titleValues},
    {.table = DataTable::Control,
     .list = 1,
     .opensAt = GuidedStep::Control,
     .columns = kControlColumns,
     .fields =
         [](const FrmplanControls& c) {
             // The order follows the control columns: the modulus, then the four counts locked by
             // lockCounts after storing.
             return std::vector<QWidget*>{c.t2[0], c.t2[1], c.t2[2], c.t2[3], c.t2[4]};
         },
     .refusal = controlRefusal,
     .convert = controlValues,
     .afterStore = lockCounts},
    {.table = DataTable::Members,
     .list = 2,
     .opensAt = GuidedStep::Members,
     .kind = ItemKind::Element,
     .caption = u"杆件单元(%1)数据输入：",
     .columns = kMemberColumns,
     .fields =
         [](const FrmplanControls& c) {
             // All four fields carry a label, so each number is range-checked; memberRefusal then
             // also checks that the end node C3[1] fits 16 bits.
             return std::vector<QWidget*>{c.C3[0], c.C3[1], c.T3[0], c.T3[1]};
         },
     .labels = {u"始端号", u"末端号", u"面积", u"惯性矩"},
     .refusal = memberRefusal,
     .convert = memberValues},
    {.table = DataTable::Nodes,
     .list = 3,
     .opensAt = GuidedStep::Nodes,
     .kind = ItemKind::Node,
     .caption = u"结点(%1)坐标输入：",
     .columns = kNodeColumns,
     .fields =
         [](const FrmplanControls& c) {
             // The null entry makes rowTexts write k itself, so a node's number is always its row
             // position and is never typed or checked.
             return std::vector<QWidget*>{nullptr, c.T4[0], c.T4[1]};
         },
     .labels = {nullptr, u"X坐标", u"Y坐标"},
     .refusal = labelledRefusal,
     .convert = nodeValues},
    {.table = DataTable::Supports,
     .list = 4,
     .opensAt = GuidedStep::Supports,
     .kind = ItemKind::Constraint,
     .caption = u"支座条件(%1)：",
     .unpicked = u"没有选择支承类型",
     .columns = kSupportColumns,
     .fields =
         [](const FrmplanControls& c) {
             // ICombo1 is also the picker, so rowTexts gives it as the type number; only the
             // displacement T5 has a label for labelledRefusal.
             return std::vector<QWidget*>{c.C5, c.ICombo1, c.T5};
         },
     .picker = [](const FrmplanControls& c) { return c.ICombo1; },
     .labels = {nullptr, nullptr, u"支座位移量"},
     .refusal = supportRefusal,
     .convert = supportValues},
    {.table = DataTable::NodalLoads,
     .list = 5,
     .opensAt = GuidedStep::NodalLoads,
     .kind = ItemKind::NodalLoad,
     .caption = u"第(%1)个结点荷载输入：",
     .columns = kNodalLoadColumns,
     .fields =
         [](const FrmplanControls& c) {
             // The load fields start at T6[1]; T6[0] is not part of a row.
             return std::vector<QWidget*>{c.C6, c.T6[1], c.T6[2], c.T6[3]};
         },
     .labels = {u"受载结点号", u"PX", u"PY", u"M"},
     .refusal = labelledRefusal,
     .convert = nodalLoadValues},
    {.table = DataTable::MemberLoads,
     .list = 6,
     .opensAt = GuidedStep::MemberLoads,
     .kind = ItemKind::MemberLoad,
     .caption = u"第(%1)个单元荷载输入：",
     .unpicked = u"没有选择受载类型",
     .columns = kMemberLoadColumns,
     .fields =
         [](const FrmplanControls& c) {
             // ICombo2 supplies the load type as "1".."n"; the null label skips it in
             // labelledRefusal, and memberLoadRefusal refuses an unpicked type first.
             return std::vector<QWidget*>{c.C7, c.ICombo2, c.T7[1], c.T7[2]};
         },
     .picker = [](const FrmplanControls& c) { return c.ICombo2; },
     .labels = {u"受载单元号", nullptr, u"荷载大小", u"荷载至始端距离"},
     .refusal = memberLoadRefusal,
     .convert = memberLoadValues},
}};

}  // namespace

// This relies on the order of kTables matching DataTable: for example, Nodes has value 3 and must
// be entry 3.
const TableDescriptor& descriptor(DataTable table) {
    return kTables[static_cast<std::size_t>(table)];
}

const TableDescriptor* descriptorAt(int list) {
    if (list < 0 || list >= kListCount) return nullptr;
    return &kTables[static_cast<std::size_t>(list)];
}

// The title is skipped because its page is open from the start, so Title yields null. Review
// matches no entry and also yields null; Members yields the member table.
const TableDescriptor* descriptorOpenedAt(GuidedStep step) {
    for (const TableDescriptor& d : kTables) {
        if (d.opensAt != GuidedStep::Title && d.opensAt == step) return &d;
    }
    return nullptr;
}

// modelTable gives a pointer to the Frame member that holds the count of this kind of row; the
// title and control data always count as one row.
long tableRows(const Frame& frame, const TableDescriptor& d) {
    if (!d.hasRows()) return 1;
    return static_cast<long>(frame.*modelTable(d.kind).count);
}

// Review is a fixed point, so extra clicks of "确定" stay in the review; otherwise the next enum
// value follows, e.g. Nodes gives Supports.
GuidedStep nextStep(GuidedStep step) {
    return step == GuidedStep::Review ? step : static_cast<GuidedStep>(static_cast<int>(step) + 1);
}

// The page of step s shows list s, so the completed lists run up to s - 1: at Members (2) lists 0
// and 1 can be paged. Title and Control both give 0, because list 0 is the lowest anyway.
int listsReached(GuidedStep step) {
    switch (step) {
        case GuidedStep::Title:
        case GuidedStep::Control:
            return 0;
        case GuidedStep::Review:
            return kListCount - 1;
        default:
            return static_cast<int>(step) - 1;
    }
}

// The picker test comes before the casts because the picker is a combo box, and currentText would
// give its caption instead of its number. With nothing picked, currentIndex is -1 and the text is
// "0".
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

// Only the number column and the picker are left out, so the result matches the nonnull,
// non-picker entries of fields.
std::vector<const QWidget*> requiredFields(const FrmplanControls& c, const TableDescriptor& d) {
    std::vector<const QWidget*> required;
    const QComboBox* picker = d.picker != nullptr ? d.picker(c) : nullptr;
    for (const QWidget* field : d.fields(c)) {
        if (field != nullptr && field != picker) required.push_back(field);
    }
    return required;
}

}  // namespace korvel
