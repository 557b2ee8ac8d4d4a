// How one field of the raw data text becomes a model value, a count or an
// end node, with the reasons of the fields that cannot. The reader of a
// whole text and the live reading of a text being typed share them, so
// both word a faulty field alike.
#pragma once

#include <cstdint>
#include <string>

#include "model/errors.h"
#include "model/value.h"
#include "rawdata/field_reader.h"

namespace korvel {

// "第 3 行第 2 个字段（面积）"
std::string namedField(const Field& field, const char* label);
// “text”
std::string quotedText(const std::string& text);
// The line and field of `field`.
ErrorPlace placeOf(const Field& field);

// A value field: a number (an empty field is 0), or else the text itself,
// kept with its place. Throws FormatError for a number beyond a double.
Value fieldValue(const Field& field, const char* label);

// A count field as read. Throws FormatError when it is not a number.
double fieldCount(const Field& field, const char* label);

// Throws FormatError unless `count`, read from `field`, can size an array:
// not negative and whole.
void checkCountSizesArray(double count, const Field& field, const char* label);

// The end node field converted to 16 bits; FormatError otherwise.
std::int16_t fieldEndNode(const Field& field, const char* label);

}  // namespace korvel
