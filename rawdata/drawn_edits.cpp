// The drawn changes of a raw data text: each one the least change of its
// lines (rawdata/drawn_layout.h places the records), with new and rewritten
// rows in the written form of the raw data writer and the counts rewritten
// after their rows.
#include "rawdata/drawn_edits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <utility>

#include "model/constraint_code.h"
#include "model/member_load_kind.h"
#include "model/model_tables.h"
#include "rawdata/drawn_layout.h"
#include "rawdata/live_reading.h"
#include "report/numtext.h"

namespace korvel {

namespace {

struct Point {
    double x = 0, y = 0;
};

std::string whole(long n) { return std::to_string(n); }

// A number as the raw data writer writes it.
std::string written(double x) {
    // A non-finite value is refused as a DrawRefusal, so the window shows the reason and no line
    // of the text is changed.
    if (!std::isfinite(x)) throw DrawRefusal("数值超出范围，无法写入原始数据");
    return rawNumText(x + 0.0);  // + 0.0 turns -0 into 0
}

// The fields of a row joined by commas without blanks.
std::string row(std::initializer_list<std::string> fields) {
    std::string out;
    for (const std::string& field : fields) {
        if (!out.empty()) out += ',';
        out += field;
    }
    return out;
}

// The whole number a value field holds; none for a text or a fraction,
// which names no node, element or code.
std::optional<long> wholeOf(const Value& v) {
    // Whole only when the number has no fraction and its magnitude is at most 1e15, so the cast
    // never meets a larger value; for example 3.0 gives 3, while 3.5 or a text field gives none.
    if (v.isText() || v.number != std::floor(v.number) || std::fabs(v.number) > 1e15) {
        return std::nullopt;
    }
    return static_cast<long>(v.number);
}

std::optional<Point> nodePoint(const Frame& f, long n) {
    // Frame arrays are indexed by node number from 1; a number outside 1..nodeCount, or a
    // coordinate still held as text, gives no point.
    if (n < 1 || n > static_cast<long>(f.nodeCount) || f.nodeX[n].isText() || f.nodeY[n].isText()) {
        return std::nullopt;
    }
    return Point{f.nodeX[n].number, f.nodeY[n].number};
}

// A text of blanks only, or the format guide (line ends and blanks at the
// ends of lines aside).
std::string comparable(std::string_view text) {
    // Each line loses its CR and trailing blanks or tabs, and trailing empty lines are dropped: "a
    // \r\n\n" compares as "a", and a text of empty lines compares as "".
    std::string out;
    for (const std::string& line : splitTextLines(text)) {
        const std::string_view s = withoutCarriageReturn(line);
        out.append(s.substr(0, s.find_last_not_of(" \t") + 1));
        out += '\n';
    }
    return out.substr(0, out.find_last_not_of('\n') + 1);
}

bool isBlank(std::string_view text, std::string_view guide) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
    // An empty guide never makes a text blank, so only a real guide can match.
    return !guide.empty() && comparable(text) == comparable(guide);
}

// The nodes at the ends of a member to draw: a node named, the node standing
// at a point, or a new node after the last (and after the other new one).
class EndNodes {
  public:
    // The matching tolerance is 1e-9 times the largest coordinate magnitude among readable nodes
    // and point ends; with coordinates up to 12000 it is 1.2e-5, and with all coordinates 0 only
    // exact matches count.
    EndNodes(const Frame& f, const MemberEnd& a, const MemberEnd& b)
        : f_(f), nodes_(static_cast<long>(f.nodeCount)) {
        double size = 0;
        for (long n = 1; n <= nodes_; ++n) {
            if (const std::optional<Point> p = nodePoint(f, n)) {
                size = std::max({size, std::fabs(p->x), std::fabs(p->y)});
            }
        }
        for (const MemberEnd* end : {&a, &b}) {
            if (end->node < 1) size = std::max({size, std::fabs(end->x), std::fabs(end->y)});
        }
        tolerance_ = 1e-9 * size;
    }

    // A named node is checked against the existing nodes only. A point first matches an existing
    // node, then one added earlier; if nothing matches it becomes a new node after both. With 5
    // nodes and two unmatched points the ends become 6 and 7, but a second point near the first
    // gives 6 again.
    long resolve(const MemberEnd& end) {
        if (end.node >= 1) {
            if (end.node > nodes_) throw DrawRefusal("结点 " + whole(end.node) + " 不存在");
            return end.node;
        }
        const Point at{end.x, end.y};
        for (long n = 1; n <= nodes_ + static_cast<long>(added.size()); ++n) {
            const std::optional<Point> p = pointOf(n);
            if (p && near(*p, at)) return n;
        }
        added.push_back(at);
        return nodes_ + static_cast<long>(added.size());
    }

    std::optional<Point> pointOf(long n) const {
        // Numbers past the existing nodes index `added`; the caller passes only numbers that
        // resolve returned.
        if (n > nodes_) return added[static_cast<std::size_t>(n - nodes_ - 1)];
        return nodePoint(f_, n);
    }

    bool near(const Point& p, const Point& q) const {
        return std::fabs(p.x - q.x) <= tolerance_ && std::fabs(p.y - q.y) <= tolerance_;
    }

    // New node points in numbering order, which addMember writes as node rows in that same order.
    std::vector<Point> added;

  private:
    const Frame& f_;
    long nodes_;
    double tolerance_ = 0;
};

// The directions (1 X, 2 Y, 3 rotation) that a support restrains.
std::vector<int> restrained(SupportKind kind) {
    switch (kind) {
        case SupportKind::Fixed:
            return {1, 2, 3};
        case SupportKind::Pinned:
            return {1, 2};
        case SupportKind::RollerHorizontal:
            return {2};
        case SupportKind::RollerVertical:
            break;
    }
    return {1};
}

std::string nodeRow(double x, double y) { return row({written(x), written(y)}); }

}  // namespace

// The lines are stored before the blank test, so a blank text still knows how many lines addMember
// must replace. A blank text is not read, and its frame stays as constructed. bad_alloc is caught
// first, since it is also a std::exception.
DrawnText::DrawnText(std::string_view text, std::string_view guide) {
    try {
        for (const std::string& line : splitTextLines(text)) {
            lines_.emplace_back(withoutCarriageReturn(line));
        }
        if (isBlank(text, guide)) {
            blank_ = true;
            return;
        }
        LiveReading r = readLive(text);
        refusal_ = layoutRefusal(r, lines_);
        frame_ = std::move(r.frame);
    } catch (const std::bad_alloc&) {
        refusal_ = "内存不足，无法读入原始数据";
    } catch (const std::exception& e) {
        refusal_ = std::string("读入原始数据时出错：") + e.what();
    }
}

void DrawnText::requireEditable() const {
    if (!refusal_.empty()) throw DrawRefusal(refusal_);
}

void DrawnText::requireRow(ItemKind kind, long row) const {
    requireEditable();
    const ModelTable& t = modelTable(kind);
    // The member pointer `t.count` picks this table's count out of the frame.
    if (row < 1 || row > static_cast<long>(frame_.*t.count)) {
        throw DrawRefusal(std::string(t.item) + " " + whole(row) + " 不存在");
    }
}

DrawnEdit DrawnText::addMember(const MemberEnd& a, const MemberEnd& b,
                               const MemberValues& v) const {
    requireEditable();
    EndNodes ends(frame_, a, b);
    // End `a` is resolved first, so when both ends are new points, a's node gets the lower number.
    const long s = ends.resolve(a), t = ends.resolve(b);
    if (s == t) throw DrawRefusal("杆件长度为零：两端是同一个结点");
    const std::optional<Point> p = ends.pointOf(s), q = ends.pointOf(t);
    if (p && q && ends.near(*p, *q)) {
        throw DrawRefusal("杆件长度为零：结点 " + whole(s) + " 和 " + whole(t) + " 在同一点");
    }
    const std::string element = row({whole(s), whole(t), written(v.area), written(v.inertia)});
    // A blank text is replaced by a whole new text: a header line of three empty quoted fields; a
    // control line with E, one element, two nodes and no constraints; the element; the new node
    // rows; and a count of 0 for each load table.
    if (blank_) {
        std::vector<std::string> text = {"\"\",\"\",\"\"", row({written(v.modulus), "1,2,0,1"}),
                                         element};
        for (const Point& at : ends.added) text.push_back(nodeRow(at.x, at.y));
        text.insert(text.end(), {"0", "0"});
        return {{LineChange{1, static_cast<long>(lines_.size()), std::move(text)}},
                {ItemKind::Element, 1}};
    }
    const auto elements = static_cast<long>(frame_.elementCount);
    for (long e = 1; e <= elements; ++e) {
        // The start node may still be text, so it goes through wholeOf. A match in either
        // direction refuses, and new nodes can never match because their numbers are past every
        // existing node.
        const std::optional<long> from = wholeOf(frame_.elemStartNode[e]);
        const long to = frame_.elemEndNode[e];
        if (from && ((*from == s && to == t) || (*from == t && to == s))) {
            throw DrawRefusal("单元 " + whole(e) + " 已连接结点 " + whole(*from) + " 和 " +
                              whole(to));
        }
    }
    RowEditor edit(lines_, frame_);
    edit.append(ItemKind::Element, element);
    for (const Point& at : ends.added) edit.append(ItemKind::Node, nodeRow(at.x, at.y));
    // Rows are appended to both tables; finish rewrites their counts and names the new element as
    // the last one.
    return edit.finish({ItemKind::Element, elements + 1});
}

DrawnEdit DrawnText::setSupport(long node, SupportKind kind) const {
    requireRow(ItemKind::Node, node);
    const std::vector<int> wanted = restrained(kind);
    const auto rows = static_cast<long>(frame_.constraintCount);
    RowEditor edit(lines_, frame_);
    std::array<bool, 4> kept{};
    long lastKept = 0, firstKept = 0, removed = 0;
    for (long k = 1; k <= rows; ++k) {
        // Rows whose code is not a whole number are left as they are. Each other row is decoded
        // into node and direction, and only rows of this node are looked at.
        const std::optional<long> code = wholeOf(frame_.supportCode[k]);
        if (!code) continue;
        const ConstraintCode c = ConstraintCode::of(*code);
        if (c.node != node) continue;
        const bool wantedHere =
            std::find(wanted.begin(), wanted.end(), c.direction) != wanted.end();
        // Only the first row of each wanted direction is kept, together with its prescribed
        // displacement; duplicates and directions not wanted are removed.
        if (wantedHere && !kept[static_cast<std::size_t>(c.direction)]) {
            kept[static_cast<std::size_t>(c.direction)] = true;
            lastKept = k;
            // Subtracting the rows removed before it gives this row's number after the edit.
            // Example for node 4 and Pinned, with rows 31, 43, 41, 51: 43 is removed, 41 is kept
            // as row 3 - 1 = 2, and "42,0" is inserted after it, giving 31, 41, 42, 51.
            if (firstKept == 0) firstKept = k - removed;
        } else {
            edit.remove(ItemKind::Constraint, k);
            ++removed;
        }
    }
    // New rows follow the last kept row so that the node's rows stay together; when none was kept
    // they go after every row.
    const long after = lastKept > 0 ? lastKept : rows;
    for (const int d : wanted) {
        if (kept[static_cast<std::size_t>(d)]) continue;
        edit.insertAfter(ItemKind::Constraint, after, row({whole(10 * node + d), "0"}));
    }
    // The node's first row: the first kept, else the first new one, which
    // follows every row left.
    return edit.finish({ItemKind::Constraint, firstKept > 0 ? firstKept : rows - removed + 1});
}

DrawnEdit DrawnText::setNodalLoad(long node, const NodalLoadValues& v) const {
    requireRow(ItemKind::Node, node);
    const std::string text = row({whole(node), written(v.px), written(v.py), written(v.pm)});
    const auto rows = static_cast<long>(frame_.nodalLoadCount);
    RowEditor edit(lines_, frame_);
    long first = 0;
    for (long i = 1; i <= rows; ++i) {
        // A row whose node field is not whole compares as unequal and is left untouched.
        if (wholeOf(frame_.nodalLoadNode[i]) != node) continue;
        if (first == 0) {
            // Only rows after `first` are removed, so `first` is still its row number after the
            // edit.
            first = i;
            edit.rewrite(ItemKind::NodalLoad, i, text);
        } else {
            edit.remove(ItemKind::NodalLoad, i);
        }
    }
    if (first == 0) {
        edit.append(ItemKind::NodalLoad, text);
        first = rows + 1;
    }
    return edit.finish({ItemKind::NodalLoad, first});
}

double DrawnText::loadDistance(long element, const MemberLoadValues& v) const {
    // A given distance wins. Otherwise the member length is worked out from its end nodes: with
    // ends (0,0) and (6,8) the length is 10, so a point load gets 5 and a uniform load 10.
    if (v.distance) return *v.distance;
    const std::optional<long> from = wholeOf(frame_.elemStartNode[element]);
    const std::optional<Point> p = from ? nodePoint(frame_, *from) : std::nullopt;
    const std::optional<Point> q = nodePoint(frame_, frame_.elemEndNode[element]);
    if (!p || !q) {
        throw DrawRefusal("单元 " + whole(element) +
                          " 的结点号或结点坐标有误，长度无法确定：请先改正，或给出荷载位置");
    }
    const double length = std::hypot(q->x - p->x, q->y - p->y);
    // The kind is dereferenced without a check; setMemberLoad has already refused an invalid type
    // before it builds the row that calls this.
    return MemberLoadKind::ofType(v.type)->point() ? length / 2 : length;
}

DrawnEdit DrawnText::setMemberLoad(long element, const MemberLoadValues& v) const {
    requireRow(ItemKind::Element, element);
    if (!MemberLoadKind::ofType(v.type)) {
        throw DrawRefusal("受载类型 " + whole(v.type) + " 无效：应为 1～4");
    }
    const std::string text =
        row({whole(element), whole(v.type), written(v.value), written(loadDistance(element, v))});
    const auto rows = static_cast<long>(frame_.memberLoadCount);
    RowEditor edit(lines_, frame_);
    long first = 0;
    for (long i = 1; i <= rows; ++i) {
        // Only a row with the same element and the same type is replaced; loads of other types on
        // that member stay.
        if (wholeOf(frame_.memberLoadElem[i]) != element ||
            wholeOf(frame_.memberLoadType[i]) != v.type) {
            continue;
        }
        if (first == 0) {
            first = i;
            edit.rewrite(ItemKind::MemberLoad, i, text);
        } else {
            edit.remove(ItemKind::MemberLoad, i);
        }
    }
    if (first == 0) {
        edit.append(ItemKind::MemberLoad, text);
        first = rows + 1;
    }
    return edit.finish({ItemKind::MemberLoad, first});
}

DrawnEdit DrawnText::removeElement(long element) const {
    requireRow(ItemKind::Element, element);
    RowEditor edit(lines_, frame_);
    edit.remove(ItemKind::Element, element);
    // Load rows on later elements get their element field lowered by one; rows whose element field
    // is not whole are left as they are.
    for (long i = 1; i <= static_cast<long>(frame_.memberLoadCount); ++i) {
        const std::optional<long> e = wholeOf(frame_.memberLoadElem[i]);
        if (e == element) {
            edit.remove(ItemKind::MemberLoad, i);
        } else if (e && *e > element) {
            edit.renumber(ItemKind::MemberLoad, i, 1, *e - 1);
        }
    }
    return edit.finish({});
}

DrawnEdit DrawnText::removeNode(long node) const {
    requireRow(ItemKind::Node, node);
    const auto elements = static_cast<long>(frame_.elementCount);
    for (long e = 1; e <= elements; ++e) {
        // Only a node that no element uses can be removed, so element rows never point at a
        // missing node.
        if (wholeOf(frame_.elemStartNode[e]) == node || frame_.elemEndNode[e] == node) {
            throw DrawRefusal("结点 " + whole(node) + " 连着单元 " + whole(e) + "：请先删除单元");
        }
    }
    RowEditor edit(lines_, frame_);
    edit.remove(ItemKind::Node, node);
    for (long e = 1; e <= elements; ++e) {
        const std::optional<long> from = wholeOf(frame_.elemStartNode[e]);
        // Start and end fields of one row are renumbered separately; each edit reads the line as
        // the previous edit left it, so both take effect.
        if (from && *from > node) edit.renumber(ItemKind::Element, e, 1, *from - 1);
        if (frame_.elemEndNode[e] > node) {
            edit.renumber(ItemKind::Element, e, 2, frame_.elemEndNode[e] - 1);
        }
    }
    for (long k = 1; k <= static_cast<long>(frame_.constraintCount); ++k) {
        const std::optional<long> code = wholeOf(frame_.supportCode[k]);
        if (!code) continue;
        const long at = ConstraintCode::of(*code).node;
        if (at == node) edit.remove(ItemKind::Constraint, k);
        // Lowering the code by 10 moves it to the node below with the same direction: 53 becomes
        // 43.
        if (at > node) edit.renumber(ItemKind::Constraint, k, 1, *code - 10);
    }
    for (long i = 1; i <= static_cast<long>(frame_.nodalLoadCount); ++i) {
        const std::optional<long> n = wholeOf(frame_.nodalLoadNode[i]);
        if (n == node) edit.remove(ItemKind::NodalLoad, i);
        if (n && *n > node) edit.renumber(ItemKind::NodalLoad, i, 1, *n - 1);
    }
    return edit.finish({});
}

DrawnEdit DrawnText::removeRow(const ItemRef& item) const {
    switch (item.kind) {
        case ItemKind::Element:
            return removeElement(item.row);
        case ItemKind::Node:
            return removeNode(item.row);
        case ItemKind::Constraint:
        case ItemKind::NodalLoad:
        case ItemKind::MemberLoad:
            break;
        case ItemKind::None:
            // Editability is checked first, so an unreadable text gives its own reason rather than
            // "nothing selected".
            requireEditable();
            throw DrawRefusal("没有选中要删除的数据");
    }
    requireRow(item.kind, item.row);
    RowEditor edit(lines_, frame_);
    edit.remove(item.kind, item.row);
    return edit.finish({});
}

DrawnEdit DrawnText::moveNode(long node, double x, double y) const {
    requireRow(ItemKind::Node, node);
    RowEditor edit(lines_, frame_);
    // The whole row is rewritten, so anything else on that line is replaced by the two written
    // coordinates.
    edit.rewrite(ItemKind::Node, node, nodeRow(x, y));
    return edit.finish({ItemKind::Node, node});
}

std::string applyDrawnEdit(std::string_view text, const DrawnEdit& edit) {
    std::vector<std::string> lines = splitTextLines(text);
    // Applying from the last change to the first keeps each earlier change's line numbers valid in
    // the old text.
    for (auto c = edit.changes.rbegin(); c != edit.changes.rend(); ++c) {
        // `first` may be one past the last line only when `removed` is 0, which appends.
        if (c->first < 1 || c->removed < 0 ||
            c->first + c->removed - 1 > static_cast<long>(lines.size())) {
            throw std::out_of_range("a line change outside the text");
        }
        const auto at = lines.begin() + (c->first - 1);
        const auto rest = lines.erase(at, at + c->removed);
        lines.insert(rest, c->lines.begin(), c->lines.end());
    }
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are joined by "\n"; untouched lines keep any CR they had, because splitTextLines
        // leaves it in place.
        if (i > 0) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace korvel
