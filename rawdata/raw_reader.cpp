// The raw data reader of a computation: the text goes to the scratch file
// and is read back from it field by field, block by block into the model,
// by the strict mode of the one reader of the records
// (rawdata/record_reader.h).
#include "rawdata/raw_reader.h"

#include <new>
#include <string>

#include "model/errors.h"
#include "rawdata/field_survey.h"
#include "rawdata/live_reading.h"
#include "rawdata/record_reader.h"
#include "rawdata/scratch_file.h"

namespace korvel {

namespace {

// A text that cannot be read fails with its first fault, as the lenient
// mode finds it together with the checks of the rows (the reading while
// typing), at the same place: a field that is no number (a full-width
// comma, a blank for a comma) shifts every field after it, and the strict
// mode alone would blame the end of the text far below it.
FormatError sameAsLiveReading(std::string_view text, const FormatError& failure) {
    const LiveReading live = readLive(text);
    if (live.state != LiveState::Fault || live.faults.empty()) return failure;
    return FormatError(live.faults.front().reason, live.faults.front().place);
}

}  // namespace

void giandata(Frame& f, std::string_view text, std::size_t maxArrayBytes) {
    RecordLines lines;
    giandata(f, text, lines, maxArrayBytes);
}

void giandata(Frame& f, std::string_view text, RecordLines& lines, std::size_t maxArrayBytes) {
    lines.clear();
    try {
        ScratchFile scratch;  // deletes the scratch file however this block is left
        scratch.write(text);
        FieldSurvey survey;
        {
            FileSource source = scratch.open();
            survey = surveyFields(source);
        }
        {
            FileSource source = scratch.open();
            readRecordsStrict(source, survey, f, lines, maxArrayBytes);
        }
        scratch.remove();
    } catch (const FormatError& e) {
        throw sameAsLiveReading(text, e);
    } catch (const KorvelError& e) {
        throw FormatError(e.what(), e.place());
    } catch (const std::bad_alloc&) {
        throw FormatError("内存不足，无法读入原始数据");
    } catch (const std::exception& e) {
        throw FormatError(std::string("读入原始数据时出错：") + e.what());
    }
}

}  // namespace korvel
