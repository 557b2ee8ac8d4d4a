// The layout of a raw data text of one record per line: where its records
// stand, and whether a text read by the live reading has it for certain.
#include "rawdata/drawn_layout.h"

#include <cmath>
#include <utility>

#include "model/model_tables.h"
#include "rawdata/count_limits.h"

namespace korvel {

namespace {

// Appended to every layout refusal, so the user learns that drawing needs one record per line.
const char* const kOneRecordPerLine = "：画图只能修改一行一条记录的原始数据";

// Every count was read as a whole number and the rows read equal it: the
// reading went through the whole model.
bool everyRowRead(const LiveReading& r) {
    // Every table must have a declared count that is whole and equal to the rows read; a declared
    // 3.5, or 4 with 3 rows read, fails.
    DeclaredCounts counts = r.declared;
    for (const ModelTable& t : modelTables()) {
        const std::optional<double>& declared = counts.of(t.kind);
        if (!declared || *declared != std::floor(*declared) || r.frame.*t.count != *declared) {
            return false;
        }
    }
    return true;
}

// Empty when `line` holds exactly `fields` fields; else why not.
std::string fieldsRefusal(const std::vector<std::string>& lines, long line, std::size_t fields) {
    // A line number outside the text holds 0 fields, so it is reported as an incomplete record.
    // "1,2,3,4" checked against 3 fields gives "不止一条记录".
    const std::size_t held = line >= 1 && static_cast<std::size_t>(line) <= lines.size()
                                 ? fieldSpans(lines[static_cast<std::size_t>(line - 1)]).size()
                                 : 0;
    if (held == fields) return {};
    const std::string at = "第 " + std::to_string(line) + " 行";
    return at + (held > fields ? "不止一条记录" : "不是一条完整的记录") + kOneRecordPerLine;
}

// The first and the last lines of the rows of a table.
std::pair<const std::vector<long>&, const std::vector<long>&> linesOf(const RecordLines& read,
                                                                      ItemKind kind) {
    switch (kind) {
        case ItemKind::Element:
            return {read.element, read.ends.element};
        case ItemKind::Node:
            return {read.node, read.ends.node};
        case ItemKind::Constraint:
            return {read.constraint, read.ends.constraint};
        case ItemKind::NodalLoad:
            return {read.nodalLoad, read.ends.nodalLoad};
        case ItemKind::MemberLoad:
        case ItemKind::None:
            break;
    }
    return {read.memberLoad, read.ends.memberLoad};
}

// Empty when every row of table `t` stands alone on its line of `layout`.
std::string rowsRefusal(const ModelTable& t, const RecordLayout& layout, const RecordLines& read,
                        const std::vector<std::string>& lines) {
    // Each row must hold exactly the table's column count and must be the only record that starts
    // and ends on its line, by the positions the live reading recorded.
    const auto [starts, ends] = linesOf(read, t.kind);
    for (long row = 1; row <= layout.rows(t.kind); ++row) {
        const long line = layout.rowLine(t.kind, row);
        std::string why = fieldsRefusal(lines, line, t.columns.size());
        if (!why.empty()) return why;
        const auto i = static_cast<std::size_t>(row - 1);
        if (i >= starts.size() || starts[i] != line || ends[i] != line) {
            return "第 " + std::to_string(line) + " 行不是一条完整的记录" + kOneRecordPerLine;
        }
    }
    return {};
}

}  // namespace

// Always returns at least one line: "a\nb\n" gives "a", "b" and "", and an empty text gives one
// empty line. A trailing CR stays in each line.
std::vector<std::string> splitTextLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos) break;
        lines.emplace_back(text.substr(from, end - from));
        from = end + 1;
    }
    lines.emplace_back(text.substr(from));
    return lines;
}

std::string_view withoutCarriageReturn(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// A double quote toggles quoting, so commas inside quotes do not split fields. An empty line gives
// one empty span, and "\"a,b\",c" gives two spans.
std::vector<FieldSpan> fieldSpans(std::string_view line) {
    std::vector<FieldSpan> spans;
    bool quoted = false;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ',' && !quoted) {
            spans.push_back({begin, i});
            begin = i + 1;
        }
    }
    spans.push_back({begin, line.size()});
    return spans;
}

RecordLayout RecordLayout::of(const Frame& f) {
    // The counts are cut to long; layoutRefusal uses the layout only after everyRowRead has found
    // them whole.
    const auto n = [](double count) { return static_cast<long>(count); };
    return {n(f.elementCount), n(f.nodeCount), n(f.constraintCount), n(f.nodalLoadCount),
            n(f.memberLoadCount)};
}

long RecordLayout::rows(ItemKind kind) const {
    switch (kind) {
        case ItemKind::Element:
            return elements;
        case ItemKind::Node:
            return nodes;
        case ItemKind::Constraint:
            return constraints;
        case ItemKind::NodalLoad:
            return nodalLoads;
        case ItemKind::MemberLoad:
            return memberLoads;
        case ItemKind::None:
            break;
    }
    return 0;
}

long RecordLayout::firstLine(ItemKind kind) const {
    long line = 3;
    for (const ModelTable& t : modelTables()) {
        if (t.countRecord) ++line;
        if (t.kind == kind) break;
        line += rows(t.kind);
    }
    return line;
}

long RecordLayout::countLine(ItemKind kind) const {
    return modelTable(kind).countRecord ? firstLine(kind) - 1 : 2;
}

long RecordLayout::countField(ItemKind kind) const {
    switch (kind) {
        case ItemKind::Element:
            return 2;
        case ItemKind::Node:
            return 3;
        case ItemKind::Constraint:
            return 4;
        case ItemKind::NodalLoad:
        case ItemKind::MemberLoad:
        case ItemKind::None:
            break;
    }
    return 1;
}

std::string layoutRefusal(const LiveReading& r, const std::vector<std::string>& lines) {
    // The checks run in order: unfinished input, then the counts, then the first two lines, then
    // each table's count line and rows. The `why.empty()` guards keep only the first reason found.
    if (!r.next.empty()) return "原始数据还没有输入完整（" + r.next + "）：请先补全";
    if (!everyRowRead(r)) {
        // The reading stopped at a count it could not read: its fault is the
        // last in the text.
        return r.faults.empty() ? std::string("原始数据的总数无法读出") : r.faults.back().reason;
    }
    std::string why = fieldsRefusal(lines, 1, 3);
    if (why.empty()) why = fieldsRefusal(lines, 2, 5);
    const RecordLayout layout = RecordLayout::of(r.frame);
    for (const ModelTable& t : modelTables()) {
        if (why.empty() && t.countRecord) why = fieldsRefusal(lines, layout.countLine(t.kind), 1);
        if (why.empty()) why = rowsRefusal(t, layout, r.lines, lines);
    }
    return why;
}

std::string LineEdits::current(long line) const {
    const auto it = replaced_.find(line);
    // The latest replacement is returned, so repeated edits to one line build on each other; an
    // untouched line comes from the old text without its CR. A line outside the text throws from
    // `at`.
    if (it != replaced_.end()) return it->second;
    return std::string(withoutCarriageReturn(lines_.at(static_cast<std::size_t>(line - 1))));
}

void LineEdits::replace(long line, std::string text) { replaced_[line] = std::move(text); }

// Only the field's text between its blanks changes, so blanks and the other fields stay as typed:
// field 1 of " 3 , 4" set to "2" gives " 2 , 4". An all-blank field gets the text at its start;
// the span.end == 0 guard keeps the search from wrapping below zero.
void LineEdits::replaceField(long line, long field, std::string_view text) {
    std::string s = current(line);
    const FieldSpan span = fieldSpans(s).at(static_cast<std::size_t>(field - 1));
    const std::size_t begin = s.find_first_not_of(" \t", span.begin);
    const std::size_t last = s.find_last_not_of(" \t", span.end == 0 ? 0 : span.end - 1);
    if (begin >= span.end || last == std::string::npos || last < begin) {
        s.insert(span.begin, text);  // an empty field
    } else {
        s.replace(begin, last + 1 - begin, text);
    }
    replace(line, std::move(s));
}

// A removed line drops any replacement of it in changes().
void LineEdits::remove(long line) { removed_.insert(line); }

void LineEdits::insertBefore(long line, std::string text) {
    // Several texts inserted before one line keep the order of the calls.
    inserted_[line].push_back(std::move(text));
}

std::vector<LineChange> LineEdits::changes() const {
    std::set<long> concerned(removed_);
    for (const auto& [line, text] : replaced_) concerned.insert(line);
    for (const auto& [line, texts] : inserted_) concerned.insert(line);
    std::vector<LineChange> out;
    // The std::set yields lines in ascending order, and each change removes at most its own one
    // old line, so no two changes overlap. Inserted texts come before the replacement text, which
    // takes the old line's place.
    for (const long line : concerned) {
        LineChange c{line, 0, {}};
        const auto ins = inserted_.find(line);
        if (ins != inserted_.end()) c.lines = ins->second;
        if (removed_.count(line) != 0) {
            c.removed = 1;
        } else if (const auto rep = replaced_.find(line); rep != replaced_.end()) {
            c.removed = 1;
            c.lines.push_back(rep->second);
        }
        out.push_back(std::move(c));
    }
    return out;
}

void RowEditor::rewrite(ItemKind kind, long row, std::string text) {
    // Rows are placed by the layout of the unedited text, so every edit is numbered in old lines,
    // as DrawnEdit requires.
    edits_.replace(layout_.rowLine(kind, row), std::move(text));
}

void RowEditor::renumber(ItemKind kind, long row, long field, long value) {
    edits_.replaceField(layout_.rowLine(kind, row), field, std::to_string(value));
}

void RowEditor::remove(ItemKind kind, long row) {
    edits_.remove(layout_.rowLine(kind, row));
    // `delta` holds each table's net row change until finish rewrites the count.
    --delta(kind);
}

void RowEditor::insertAfter(ItemKind kind, long after, std::string text) {
    // `after` = 0 inserts before the first row, and `after` = rows inserts before the line that
    // follows the table.
    edits_.insertBefore(layout_.firstLine(kind) + after, std::move(text));
    ++delta(kind);
}

void RowEditor::append(ItemKind kind, std::string text) {
    insertAfter(kind, layout_.rows(kind), std::move(text));
}

DrawnEdit RowEditor::finish(ItemRef made) {
    for (const ModelTable& t : modelTables()) {
        // Only tables whose row total changed get their count rewritten. Going past the table's
        // limit throws before any edit is returned: 32767 elements plus one is refused.
        if (delta(t.kind) == 0) continue;
        const std::string rows = std::to_string(layout_.rows(t.kind) + delta(t.kind));
        const long most = countLimit(t.kind).most;
        if (layout_.rows(t.kind) + delta(t.kind) > most) {
            throw DrawRefusal(std::string(t.countLabel) + "已达上限 " + std::to_string(most));
        }
        edits_.replaceField(layout_.countLine(t.kind), layout_.countField(t.kind), rows);
    }
    return {edits_.changes(), made};
}

}  // namespace korvel
