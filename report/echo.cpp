#include "report/echo.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "model/errors.h"
#include "model/model_tables.h"
#include "report/numtext.h"
#include "report/txt.h"

namespace korvel {

namespace {

constexpr std::string_view kStarRule =
    "**************************************************************";
constexpr std::string_view kSectionRule =
    "-------------------------条件输入-----------------------------";
constexpr std::string_view kPlainRule =
    "--------------------------------------------------------------";

struct Label {
    std::string_view text;
    long width;
};
using Labels = std::span<const Label>;

constexpr Label kControlLabels[] = {
    {" 弹模E", 13}, {" 单元总数", 11}, {" 结点总数", 11}, {" 约束条件总数", 9}, {" 荷载情况", 11}};
constexpr Label kElementLabels[] = {
    {" 序号", 9}, {" 始端号", 22}, {" 末端号", 22}, {" 面积", 23}, {" 惯性矩", 22}};
constexpr Label kNodeLabels[] = {{" 序号", 9}, {" X坐标", 23}, {" Y坐标", 23}};
constexpr Label kConstraintLabels[] = {{" 序号", 9}, {" 结点及支座类型", 18}, {" 支座位移", 21}};
constexpr Label kNodalCountLabel[] = {{" 结点荷载", 7}};
constexpr Label kNodalLabels[] = {
    {" 序号", 9}, {" 受载结点号", 20}, {" PX", 25}, {" PY", 25}, {" PM", 25}};
constexpr Label kMemberCountLabel[] = {{" 非结点荷载", 6}};
constexpr Label kMemberLabels[] = {{" 序号", 9},
                                   {" 受载单元号", 20},
                                   {" 受载类型", 21},
                                   {" 受载大小", 21},
                                   {" 荷载到始端距离", 18}};

// The labels are the report's own texts; a table's label line has " 序号"
// and one label per column of the table.
constexpr bool labelsFit(Labels labels, ItemKind kind) {
    return labels.size() == modelTable(kind).columns.size() + 1;
}
static_assert(labelsFit(kElementLabels, ItemKind::Element) &&
              labelsFit(kNodeLabels, ItemKind::Node) &&
              labelsFit(kConstraintLabels, ItemKind::Constraint) &&
              labelsFit(kNodalLabels, ItemKind::NodalLoad) &&
              labelsFit(kMemberLabels, ItemKind::MemberLoad));

// Builds each line in one reusable string and hands it to display.
class EchoWriter {
  public:
    explicit EchoWriter(ReportSink& report) : report_(report) { line_.reserve(256); }

    void labels(Labels cells) {
        line_.clear();
        for (const Label& c : cells) line_ += TXT(c.text, c.width);
        flush();
    }
    void text(std::string_view t) {
        line_.assign(t);
        flush();
    }
    // A line of number cells of `width`, one under each label; a value that
    // is not finite fails naming its place (`item`, e.g. "控制数据") and its column.
    void row(Labels cells, std::initializer_list<double> values, long width, const char* item) {
        line_.clear();
        appendCells(cells, {values.begin(), values.size()}, width, item, 0);
        flush();
    }
    // A table row: its running number, then its values under the labels
    // after " 序号"; a value that is not finite fails naming its row (`item`
    // and `index`, e.g. "单元" 3) and its column.
    void tableRow(Labels cells, long index, std::span<const double> values, const char* item) {
        line_.clear();
        appendNumberCell(line_, static_cast<double>(index), 11);
        appendCells(cells.subspan(1), values, 25, item, index);
        flush();
    }
    std::string& line() { return line_; }
    void flush() { report_.display(line_); }

  private:
    void appendCells(Labels cells, std::span<const double> values, long width, const char* item,
                     long index) {
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (!std::isfinite(values[k])) failCell(values[k], item, index, cells[k].text);
            appendNumberCell(line_, values[k], width);
        }
    }

    // "单元 3 的面积", "约束条件第 2 行的支座位移", "控制数据的弹模E".
    [[noreturn]] static void failCell(double v, std::string_view item, long index,
                                      std::string_view label) {
        std::string where(item);
        if (index > 0) {
            // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict)
            // on " " + std::to_string(...).
            where += ' ';
            where += std::to_string(index);
            where += item.ends_with("第") ? " 行的" : " 的";
        } else if (!where.empty()) {
            where += "的";
        }
        where += label.substr(1);  // without its leading blank
        if (std::isnan(v)) throw NotANumberError(where + "不是数字（NaN）");
        throw OverflowError(where + "为无穷大，超出双精度数范围");
    }

    ReportSink& report_;
    std::string line_;
};

void titleLines(const Frame& f, EchoWriter& w) {
    std::string& line = w.line();
    line.assign(30, ' ');
    line += TXT(f.headingTexts[0], 20);
    line += TXT(f.headingTexts[1], 20);
    line += TXT(f.headingTexts[2], 15);
    w.flush();
    line.assign(30, ' ');
    line.append(kStarRule);
    w.flush();
    w.text(kSectionRule);
}

void controlData(const Frame& f, EchoWriter& w) {
    w.labels(kControlLabels);
    w.row(kControlLabels,
          {f.modulusE.num(), f.elementCount, f.nodeCount, f.constraintCount, f.loadCaseCount.num()},
          15, "控制数据");
    w.text(kPlainRule);
}

// A table of the echo; `item` names a row in the reason of a value that is
// not finite ("单元" 3, "约束条件第" 2 行). The load tables open with their
// count under a label of its own.
struct EchoTable {
    ItemKind kind;
    Labels labels;
    const char* item;
    Labels countLabel;  // empty: no count line
};

constexpr EchoTable kTables[] = {
    {ItemKind::Element, kElementLabels, "单元", {}},
    {ItemKind::Node, kNodeLabels, "结点", {}},
    {ItemKind::Constraint, kConstraintLabels, "约束条件第", {}},
    {ItemKind::NodalLoad, kNodalLabels, "结点荷载第", kNodalCountLabel},
    {ItemKind::MemberLoad, kMemberLabels, "非结点荷载第", kMemberCountLabel},
};

// The count line, the label line and the rows of a table. Rows run while
// their index does not exceed the count; a count larger than its arrays
// stops at the first missing row with an index error.
void tableRows(const Frame& f, EchoWriter& w, const EchoTable& table) {
    const ModelTable& t = modelTable(table.kind);
    if (!table.countLabel.empty()) {
        w.labels(table.countLabel);
        w.row(table.countLabel, {f.*t.count}, 11, "");
        w.text(kPlainRule);
    }
    w.labels(table.labels);
    std::array<double, 4> values{};
    const std::span<double> row(values.data(), t.columns.size());
    for (long i = 1; i <= f.*t.count; ++i) {
        // Every value is taken before any is judged, so that a text in a
        // later column fails before a value beyond a double in an earlier one.
        for (std::size_t k = 0; k < row.size(); ++k) row[k] = t.columns[k].num(f, i);
        w.tableRow(table.labels, i, row, table.item);
    }
}

}  // namespace

void IOMJS(const Frame& f, ReportSink& report) {
    EchoWriter w(report);
    titleLines(f, w);
    controlData(f, w);
    // A rule after every table but the last, which ends the echo.
    for (const EchoTable& t : kTables) {
        if (&t != &kTables[0]) w.text(kPlainRule);
        tableRows(f, w, t);
    }
}

}  // namespace korvel
