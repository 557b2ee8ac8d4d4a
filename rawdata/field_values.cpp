/*
 * Turns one Field into a model value, a count or a 16-bit end node through parseNumber. Each
 * failure becomes a FormatError that names the field's line, index and label and is placed at that
 * field.
 */
#include "rawdata/field_values.h"

#include <cmath>

#include "model/numeric.h"

namespace korvel {

std::string namedField(const Field& field, const char* label) {
    return fieldPlace(field) + "（" + label + "）";
}

std::string quotedText(const std::string& text) { return "“" + text + "”"; }

ErrorPlace placeOf(const Field& field) { return ErrorPlace::atField(field.line, field.index); }

Value fieldValue(const Field& field, const char* label) {
    double x = 0;
    switch (parseNumber(field.text, x)) {
        case NumberKind::Empty:
        case NumberKind::Number:
            // An empty field yields the 0 that parseNumber left in x.
            return Value(x);
        case NumberKind::OutOfRange:
            throw FormatError(
                namedField(field, label) + quotedText(field.text) + "超出双精度数范围",
                placeOf(field));
        case NumberKind::NotANumber:
            break;
    }
    // Text that is no number is not a fault here: it is kept as a text value together with its
    // place.
    return Value::fromText(field.text, namedField(field, label), field.line, field.index);
}

double fieldCount(const Field& field, const char* label) {
    const std::string at = namedField(field, label);
    double x = 0;
    switch (parseNumber(field.text, x)) {
        case NumberKind::Empty:
        case NumberKind::Number:
            break;
        case NumberKind::OutOfRange:
            throw FormatError(at + quotedText(field.text) + "超出双精度数范围", placeOf(field));
        case NumberKind::NotANumber:
            throw FormatError(at + quotedText(field.text) + "不是数字", placeOf(field));
    }
    return x + 0.0;  // + 0.0 turns -0 into 0
}

// For example, a count read as 2.5 fails as not whole, and -3 fails as negative.
void checkCountSizesArray(double count, const Field& field, const char* label) {
    if (count < 0) throw FormatError(namedField(field, label) + "为负数", placeOf(field));
    if (count != std::floor(count)) {
        throw FormatError(namedField(field, label) + quotedText(field.text) + "不是整数",
                          placeOf(field));
    }
}

std::int16_t fieldEndNode(const Field& field, const char* label) {
    const std::string at = namedField(field, label);
    double x = 0;
    switch (parseNumber(field.text, x)) {
        case NumberKind::Empty:
        case NumberKind::Number:
            break;
        case NumberKind::OutOfRange:
            throw FormatError(at + field.text + " 超出 16 位整数范围", placeOf(field));
        case NumberKind::NotANumber:
            throw FormatError(at + quotedText(field.text) + "不是数字", placeOf(field));
    }
    // An OverflowError from toInt16 becomes a FormatError at this field, worded like the case of a
    // number beyond a double.
    try {
        return toInt16(x, at);
    } catch (const OverflowError&) {
        throw FormatError(at + field.text + " 超出 16 位整数范围", placeOf(field));
    }
}

}  // namespace korvel
