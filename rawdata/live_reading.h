// The reading of a raw data text while it is typed: the lenient mode of the
// one reader of the records (rawdata/record_reader.h), as far as the text
// goes, into a Frame of its own, with every fault that can be found without
// solving, and a line for the user (what was read, what comes next, or the
// first fault). The text is read from the string, never through the
// scratch file, and nothing of the program's own model is touched.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/errors.h"
#include "model/frame.h"
#include "rawdata/read_fault.h"
#include "rawdata/record_lines.h"
#include "rawdata/record_reader.h"

namespace korvel {

enum class LiveState {
    Complete,    // the whole model was read and no fault found
    Incomplete,  // the text stops before the model ends, or a count of 0 leaves
                 // elements, nodes or constraints still to be entered
    Fault,       // a fault was found (whether or not the text is complete)
};

// One fault: its reason, worded as the reader or the computation words it,
// and its place: the line and field of the faulty field, and, for a fault
// of a row, that row (element, constraint, nodal-load or member-load row).
using LiveFault = ReadFault;

struct LiveReading {
    LiveState state = LiveState::Incomplete;
    // The line for the label: "已读入：…" (Complete), "下一项：第 7 行，结点 3 的
    // X坐标" or "尚未输入约束条件：约束条件总数为 0" (Incomplete) or the reason
    // of the first fault (Fault).
    std::string message;
    // Fault: the place of the first fault (faults.front().place).
    ErrorPlace place;
    // Every fault found, in text order (by line, then field).
    std::vector<LiveFault> faults;
    // The text stops before the model ends (whatever the state): the line
    // (from 1) on which the next field will stand, and "下一项：第 7 行，…";
    // else 0 and empty.
    long nextLine = 0;
    std::string next;
    // The model as far as it was read: every table holds exactly the rows
    // read completely, and elementCount, nodeCount, constraintCount,
    // nodalLoadCount and memberLoadCount are those numbers of rows.
    // modulusE, loadCaseCount and the heading texts as read.
    Frame frame;
    // The line of every row read.
    RecordLines lines;
    // The counts as typed, apart from the rows read.
    DeclaredCounts declared;
};

// Reads `text` (UTF-8, any line ends). Never throws.
LiveReading readLive(std::string_view text);

}  // namespace korvel
