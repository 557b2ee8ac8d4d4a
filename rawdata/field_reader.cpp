/*
 * Tokenizes the raw data text and reads its fields as numbers. FieldReader pulls bytes from a
 * ByteSource through its 64 KiB buffer with peek, advance and refill. next() skips leading blanks,
 * reads one plain or quoted field, then endField consumes the delimiter after it and advances the
 * line and field counters that the next field is stamped with. parseNumber sorts a field's text
 * into empty, a number, out of range or not a number.
 */
#include "rawdata/field_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/errors.h"
#include "model/number_scan.h"

namespace korvel {

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t'; }
bool isLineEnd(int c) { return c == '\r' || c == '\n'; }

std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Copies as many bytes as both the buffer and the rest of the text allow, then drops them from the
// view so the next call resumes after them; once the view is empty every call returns 0.
std::size_t StringSource::read(char* buf, std::size_t n) {
    const std::size_t k = std::min(n, text_.size());
    if (k > 0) std::memcpy(buf, text_.data(), k);
    text_.remove_prefix(k);
    return k;
}

std::string fieldPlace(const Field& field) {
    return "第 " + std::to_string(field.line) + " 行第 " + std::to_string(field.index) + " 个字段";
}

// After a read returns 0, atEnd_ keeps the source from being read again; pos_ and len_ both stay
// 0, so peek returns -1 from then on.
void FieldReader::refill() {
    if (atEnd_) return;
    pos_ = 0;
    len_ = source_.read(buffer_.data(), buffer_.size());
    if (len_ == 0) atEnd_ = true;
}

bool FieldReader::next(Field& out) {
    while (isBlank(peek())) advance();
    // -1 is the end of the text, so blanks at the very end make no field, while a line end still
    // yields an empty one.
    if (peek() < 0) return false;
    out.text.clear();
    out.line = line_;
    // endField resets fieldInLine_ to 0 at each line end, so the index counts from 1 on every
    // line.
    out.index = ++fieldInLine_;
    out.quoted = peek() == '"';
    if (out.quoted) {
        advance();
        readQuoted(out);
    } else {
        readPlain(out);
    }
    ++count_;
    endField();
    return true;
}

void FieldReader::readPlain(Field& out) {
    for (int c = peek(); c >= 0 && c != ',' && !isLineEnd(c); c = peek()) {
        out.text += static_cast<char>(c);
        advance();
    }
    while (!out.text.empty() && isBlank(out.text.back())) out.text.pop_back();
}

void FieldReader::readQuoted(Field& out) {
    std::string blanks;
    for (;;) {
        const int c = peek();
        // The place is built from out.line and out.index, which next() set before calling here.
        if (c < 0 || isLineEnd(c)) {
            throw FormatError(
                fieldPlace(out) + "的引号没有结束：结束的双引号之后应是逗号或行尾，且不能跨行",
                ErrorPlace::atField(out.line, out.index));
        }
        advance();
        if (c != '"') {
            out.text += static_cast<char>(c);
            continue;
        }
        // A quote closes the field only when a delimiter follows it.
        blanks.clear();
        while (isBlank(peek())) {
            blanks += static_cast<char>(peek());
            advance();
        }
        const int d = peek();
        // Otherwise the quote and its blanks become text: in "a"b" the first closing quote is
        // followed by b, so the value is a"b.
        if (d < 0 || d == ',' || isLineEnd(d)) return;
        out.text += '"';
        out.text += blanks;
    }
}

// Consumes the delimiter after a field: a comma, a line end or nothing at the end.
void FieldReader::endField() {
    const int c = peek();
    if (c == ',') {
        advance();
        return;
    }
    if (!isLineEnd(c)) return;
    advance();
    // CR LF counts as one line end; a lone CR or a lone LF each end a line too.
    if (c == '\r' && peek() == '\n') advance();
    ++line_;
    fieldInLine_ = 0;
}

NumberKind parseNumber(std::string_view text, double& value) {
    value = 0;
    const std::string_view s = trimBlanks(text);
    if (s.empty()) return NumberKind::Empty;
    const NumberScan scan = scanNumber(s);
    // The scan must find a digit and consume the whole trimmed text, so "1.5x" and "-" are
    // NotANumber.
    if (scan.digits == 0 || scan.end != s.size()) return NumberKind::NotANumber;
    const double x = canonicalValue(scan.canonical);
    if (std::isinf(x)) return NumberKind::OutOfRange;
    value = x;  // a value too small for a double reads as 0 or a subnormal
    return NumberKind::Number;
}

}  // namespace korvel
