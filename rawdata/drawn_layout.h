// The lines of a raw data text of one record per line, as the drawing tools
// edit them (rawdata/drawn_edits.h): where each record stands, the fields of
// a line, whether a text has that layout for certain, and the line changes
// of one edit gathered by line of the old text.
#pragma once

#include <array>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/frame.h"
#include "model/item_ref.h"
#include "rawdata/drawn_edits.h"
#include "rawdata/live_reading.h"

namespace korvel {

// `text` split on "\n"; a "\r" before it stays part of the line.
std::vector<std::string> splitTextLines(std::string_view text);

// A line without the "\r" that ended it.
std::string_view withoutCarriageReturn(std::string_view line);

// The fields of a line: [begin, end) of each text between the commas outside
// double quotes.
struct FieldSpan {
    std::size_t begin = 0, end = 0;
};
std::vector<FieldSpan> fieldSpans(std::string_view line);

// Where the records of a text of one record per line stand, from its counts:
// the heading on line 1, the control record on line 2, then the rows of each
// table, the two load tables after a line of their count.
struct RecordLayout {
    long elements = 0, nodes = 0, constraints = 0, nodalLoads = 0, memberLoads = 0;

    static RecordLayout of(const Frame& f);
    long rows(ItemKind kind) const;
    // The line of row 1 (where it would stand when there is none).
    long firstLine(ItemKind kind) const;
    long rowLine(ItemKind kind, long row) const { return firstLine(kind) + row - 1; }
    // The line and field (from 1) of the table's count.
    long countLine(ItemKind kind) const;
    long countField(ItemKind kind) const;
    // The line of the last record.
    long lastLine() const { return firstLine(ItemKind::MemberLoad) + memberLoads - 1; }
};

// Empty when the text of `lines` (without their "\r"), read as `r`, is laid
// out one record per line with every row of its counts; else why it cannot
// be edited, for the user.
std::string layoutRefusal(const LiveReading& r, const std::vector<std::string>& lines);

// The changes of one edit on the lines of the old text: lines rewritten,
// removed, and new lines inserted before a line (one past the last appends).
class LineEdits {
  public:
    explicit LineEdits(const std::vector<std::string>& lines) : lines_(lines) {}

    // The text of `line` with the changes made to it so far.
    std::string current(long line) const;
    void replace(long line, std::string text);
    // Field `field` (from 1) of `line` becomes `text`; the blanks around the
    // field and every other field stay as they are.
    void replaceField(long line, long field, std::string_view text);
    void remove(long line);
    void insertBefore(long line, std::string text);

    // One change per line concerned, in ascending order: the lines inserted
    // before it and its new text, if it was removed or rewritten.
    std::vector<LineChange> changes() const;

  private:
    const std::vector<std::string>& lines_;
    std::map<long, std::string> replaced_;
    std::set<long> removed_;
    std::map<long, std::vector<std::string>> inserted_;
};

// The changes of one edit by table and row, placed by the layout of the
// old text; the count of every table whose rows changed follows them.
class RowEditor {
  public:
    RowEditor(const std::vector<std::string>& lines, const Frame& f)
        : layout_(RecordLayout::of(f)), edits_(lines) {}

    void rewrite(ItemKind kind, long row, std::string text);
    // The reference in field `field` of a row becomes `value`.
    void renumber(ItemKind kind, long row, long field, long value);
    void remove(ItemKind kind, long row);
    // A new row after row `after` of its table (0: before the first).
    void insertAfter(ItemKind kind, long after, std::string text);
    void append(ItemKind kind, std::string text);

    // The edit, with the new counts. Throws DrawRefusal when a count would
    // pass its limit.
    DrawnEdit finish(ItemRef made);

  private:
    long& delta(ItemKind kind) { return deltas_[static_cast<std::size_t>(kind)]; }

    RecordLayout layout_;
    LineEdits edits_;
    std::array<long, 6> deltas_{};  // rows added less rows removed, by ItemKind
};

}  // namespace korvel
