#include "rawdata/field_survey.h"

#include <cctype>
#include <string>

#include "model/errors.h"

namespace korvel {

namespace {

// The line number of the text's last line (CR LF, LF and CR end a line).
long lastLine(std::string_view text) {
    long n = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool lf = text[i] == '\n';
        const bool loneCr = text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n');
        if (lf || loneCr) ++n;
    }
    return n;
}

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A text that is not a number yet but may become one as the user types on:
// "-", ".", "1e", "2.5E-".
bool isNumberPrefix(std::string_view s) {
    std::size_t i = 0, digits = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    for (; i < s.size() && isDigit(s[i]); ++i) ++digits;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && isDigit(s[i]); ++i) ++digits;
    }
    if (i < s.size() && std::string_view("EeDd").find(s[i]) != std::string_view::npos) {
        if (digits == 0) return false;
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        while (i < s.size() && isDigit(s[i])) ++i;
    }
    return i == s.size();
}

// The last field, when no delimiter follows it, is still being typed: one
// that cannot be read as a number yet but may grow into one is left for
// later instead of being a fault.
bool stillTyped(std::string_view text, const Field& last) {
    if (text.empty()) return false;
    const char end = text.back();
    if (end == ',' || end == '\r' || end == '\n') return false;
    double x = 0;
    if (last.quoted || parseNumber(last.text, x) != NumberKind::NotANumber) return false;
    return isNumberPrefix(last.text);
}

}  // namespace

FieldSurvey surveyFields(ByteSource& source) {
    FieldSurvey survey;
    FieldReader reader(source);
    try {
        while (reader.next(survey.last)) {
        }
        survey.usable = reader.count();
        survey.endLine = reader.line();
    } catch (const FormatError& e) {
        survey.usable = reader.count();
        survey.endLine = e.place().line;
        survey.malformed = ReadFault{e.what(), e.place()};
    }
    return survey;
}

void leaveFieldBeingTyped(FieldSurvey& survey, std::string_view text) {
    if (survey.malformed) {
        // A quote not closed: still being typed when it runs to the end of
        // the text, a fault when a line end follows it.
        if (survey.malformed->place.line == lastLine(text)) survey.malformed.reset();
        return;
    }
    if (survey.usable > 0 && stillTyped(text, survey.last)) {
        --survey.usable;
        survey.endLine = survey.last.line;
    }
}

}  // namespace korvel
