// The one reader of the records of a raw data text, in two modes over the
// same records, fields, count limits and reasons:
//
//  - strict, for a computation: the model is read block by block into the
//    frame, and the first fault throws FormatError with its reason and
//    place (giandata);
//  - lenient, for a text being typed: the text is read as far as it goes,
//    every table holding the rows read completely, each fault is recorded
//    and the reading goes on past it unless the fields after it can no
//    longer be told apart (a count that cannot be one, a quote cut by a line
//    end); the end of the text is no fault but names the field that comes
//    next (readLive).
//
// Only the structure is a fault of the strict mode: enough fields, counts
// that can size an array within their limits, an end node that fits 16
// bits, numbers within a double. A value field that is not a number is kept
// as its text, with its place, and fails the computation that uses it; the
// lenient mode records it as a fault at once.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "model/errors.h"
#include "model/frame.h"
#include "model/item_ref.h"
#include "rawdata/field_reader.h"
#include "rawdata/field_survey.h"
#include "rawdata/read_fault.h"
#include "rawdata/record_lines.h"

namespace korvel {

struct FieldPos {
    long line = 0;
    long field = 0;
};

// The places of the fields of one table, row after row; perRow is its
// number of columns, set when the table is read.
struct TablePlaces {
    int perRow = 1;
    std::vector<FieldPos> fields;

    FieldPos at(long row, int k) const {
        return fields[static_cast<std::size_t>((row - 1) * perRow + k)];
    }
};

// Where the fields of the rows read stood, so that a fault of a row found
// after the reading is placed at its field.
struct RecordPlaces {
    FieldPos modulus, elementCount, nodeCount, loadCases;
    TablePlaces element, node, constraint, nodalLoad, memberLoad;
    std::vector<bool> endNodeRead;  // per element: its end node field held a 16-bit number

    TablePlaces& of(ItemKind kind);
};

// The counts as typed; empty until their field is read as a number.
struct DeclaredCounts {
    std::optional<double> elementCount, nodeCount, constraintCount, nodalLoadCount, memberLoadCount;

    std::optional<double>& of(ItemKind kind);
};

// What the lenient mode found besides the model.
struct LenientRead {
    std::vector<ReadFault> faults;  // in the order found
    DeclaredCounts declared;
    RecordPlaces places;
    bool ended = false;   // the text stopped before the model was read
    std::string pending;  // then the field it stopped before: "结点 3 的 X坐标"
    // The first table that a count of 0 leaves empty though the model needs
    // a row of it: "尚未输入约束条件：约束条件总数为 0" (no fault while typing).
    std::string missing;
    // Its count's refusal, the first fault of a text that has others: the
    // rows after a count of 0 typed by mistake are read as the next table's.
    std::vector<ReadFault> zeroCount;
};

// Strict mode: reads the records of `source`, whose fields `survey`
// counted, into the heading texts and the model input of `f`, block by
// block, and the line of every row into `lines`. Throws FormatError at the
// first fault; a count whose arrays would take the model beyond
// `maxArrayBytes` fails before it is allocated.
void readRecordsStrict(ByteSource& source, const FieldSurvey& survey, Frame& f, RecordLines& lines,
                       std::size_t maxArrayBytes);

// Lenient mode: the same into `f` (a frame of its own), every table holding
// exactly the rows read completely and its count the number of them.
// Throws no FormatError.
LenientRead readRecordsLenient(ByteSource& source, const FieldSurvey& survey, Frame& f,
                               RecordLines& lines);

// Adds a fault: the error's reason and place, with the line and field of
// `at` unless the error names a field of its own.
void addFault(std::vector<ReadFault>& faults, const KorvelError& e, FieldPos at);

}  // namespace korvel
