// The live reading: the fields of the text are surveyed once, the last one
// left while it is still being typed, then read record by record by the
// lenient mode of the one reader, and the rows read are checked as the
// computation would check them.
#include "rawdata/live_reading.h"

#include <algorithm>
#include <new>
#include <string>
#include <utility>

#include "rawdata/field_survey.h"
#include "rawdata/live_rows.h"
#include "rawdata/record_reader.h"

namespace korvel {

namespace {

std::string whole(double x) { return std::to_string(static_cast<long long>(x)); }

std::string completeMessage(const Frame& f) {
    return "已读入：单元 " + whole(f.elementCount) + "，结点 " + whole(f.nodeCount) +
           "，约束条件 " + whole(f.constraintCount) + "，荷载：结点荷载 " +
           whole(f.nodalLoadCount) + "、非结点荷载 " + whole(f.memberLoadCount);
}

void finish(LiveReading& r, const LenientRead& read, long nextLine) {
    if (!r.faults.empty()) {
        r.faults.insert(r.faults.end(), read.zeroCount.begin(), read.zeroCount.end());
    }
    std::stable_sort(r.faults.begin(), r.faults.end(), [](const LiveFault& a, const LiveFault& b) {
        return a.place.line != b.place.line ? a.place.line < b.place.line
                                            : a.place.field < b.place.field;
    });
    if (read.ended) {
        r.nextLine = nextLine;
        r.next = "下一项：第 " + std::to_string(nextLine) + " 行，" + read.pending;
    }
    if (!r.faults.empty()) {
        r.state = LiveState::Fault;
        r.message = r.faults.front().reason;
        r.place = r.faults.front().place;
    } else if (read.ended) {
        r.state = LiveState::Incomplete;
        r.message = r.next;
    } else if (!read.missing.empty()) {
        r.state = LiveState::Incomplete;
        r.message = read.missing;
    } else {
        r.state = LiveState::Complete;
        r.message = completeMessage(r.frame);
    }
}

}  // namespace

LiveReading readLive(std::string_view text) {
    LiveReading r;
    try {
        FieldSurvey survey;
        {
            StringSource source(text);
            survey = surveyFields(source);
        }
        leaveFieldBeingTyped(survey, text);
        StringSource source(text);
        LenientRead read = readRecordsLenient(source, survey, r.frame, r.lines);
        r.faults = std::move(read.faults);
        r.declared = read.declared;
        checkLiveRows(r, read.places);
        finish(r, read, survey.endLine);
    } catch (const std::bad_alloc&) {
        r.state = LiveState::Fault;
        r.message = "内存不足，无法读入原始数据";
    } catch (const std::exception& e) {
        r.state = LiveState::Fault;
        r.message = std::string("读入原始数据时出错：") + e.what();
    }
    return r;
}

}  // namespace korvel
