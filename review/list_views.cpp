// The columns of the seven data lists, showing one list at a time, and the
// step markers beside the step names.
#include <QHeaderView>
#include <QTreeWidget>
#include <array>
#include <span>

#include "review/list_rows.h"
#include "shell/frmain.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel {

namespace {

// A caption and a width in twips for one list column, in the same shape as ListColumn.
struct Column {
    const char16_t* caption;  // blanks included: they place the heading
    int width;                // twips
};

constexpr std::array<Column, 4> kTitleColumns{
    {{u" PAGE1", 1000}, {u"      题名", 2000}, {u"      编号", 2000}, {u"      时间", 2000}}};
constexpr std::array<Column, 6> kControlColumns{{{u" PAGE2", 1000},
                                                 {u"  弹模E", 1500},
                                                 {u"单元总数", 1000},
                                                 {u"结点总数", 1000},
                                                 {u"约束条件总数", 1500},
                                                 {u"工况", 1000}}};
constexpr std::array<Column, 5> kMemberColumns{{{u" PAGE3", 1000},
                                                {u"  始端号", 1200},
                                                {u"  末端号", 1200},
                                                {u"     面积  ", 1800},
                                                {u"     惯性矩", 1800}}};
constexpr std::array<Column, 4> kNodeColumns{
    {{u" PAGE4", 1000}, {u" 结点号", 1000}, {u"        X坐标", 2500}, {u"        y坐标", 2500}}};
constexpr std::array<Column, 4> kSupportColumns{{{u" PAGE5", 1000},
                                                 {u" 结点号", 1000},
                                                 {u"       支承类型", 2500},
                                                 {u"       支座位移", 2500}}};
constexpr std::array<Column, 5> kNodalLoadColumns{{{u"PAGE6", 1000},
                                                   {u"  受载结点号", 1500},
                                                   {u"   荷载PX", 1500},
                                                   {u"   荷载Py", 1500},
                                                   {u"   荷载pM", 1500}}};
constexpr std::array<Column, 5> kMemberLoadColumns{{{u"PAGE7", 1000},
                                                    {u"  受载单元号", 1500},
                                                    {u"   受载类型", 1500},
                                                    {u"   受载大小", 1500},
                                                    {u"  距始端距离", 1500}}};

// This is indexed by list number, so the order must run from list 0 to list 6.
constexpr std::array<std::span<const Column>, kListCount> kColumns{
    kTitleColumns,   kControlColumns,   kMemberColumns,    kNodeColumns,
    kSupportColumns, kNodalLoadColumns, kMemberLoadColumns};

// It guards every lookup in kColumns and lvListView against an index outside 0..6.
bool validList(int n) { return n >= 0 && n < kListCount; }

}  // namespace

// Appends the columns after any the list already has; shows the headings,
// one line per row.
void Frmain::createColumns(int n) {
    if (!validList(n)) return;
    QTreeWidget* list = lvListView[n];
    // The new columns start after the existing ones, so a second call for the same list adds a
    // second full set of headings.
    const int first = list->columnCount();
    const std::span<const Column> columns = kColumns[n];
    list->setColumnCount(first + static_cast<int>(columns.size()));
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const int column = first + static_cast<int>(i);
        list->headerItem()->setText(column, QString::fromUtf16(columns[i].caption));
        // The width is stored in twips and converted to pixels for the header section.
        list->header()->resizeSection(column, Twips::toPx(columns[i].width));
    }
    // Uniform row heights with no word wrap keep each row on a single line.
    list->setHeaderHidden(false);
    list->setUniformRowHeights(true);
    list->setWordWrap(false);
}

void Frmain::seelist(int n) {
    if (!validList(n)) return;
    // Hiding every list first leaves exactly one visible; ListReview::currentList finds the page
    // it shows by looking for it.
    for (QTreeWidget* list : lvListView) list->setVisible(false);
    lvListView[n]->setVisible(true);
}

// Step n becomes the current step, step n - 1 a completed one.
void Frmain::headlay(int n) {
    // n must be at least 1 because step n - 1 is also marked, so n = 0 or a value past the last
    // marker does nothing.
    if (n < 1 || n >= static_cast<int>(Imao.size())) return;
    // Only steps n and n - 1 are changed; the markers of earlier steps stay as they were set.
    Imao[n]->setPicture(ImageList1->path(1));
    Imao[n - 1]->setPicture(ImageList1->path(2));
}

}  // namespace korvel
