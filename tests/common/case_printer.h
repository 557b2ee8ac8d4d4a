// A row of a TEST_P table prints as its name, so a failure reads
// "GetParam() = zero_length_element" instead of the bytes of the struct.
// Each test file brings it in with `using test::PrintTo;` beside its rows.
#pragma once

#include <ostream>
#include <string_view>

namespace korvel::test {

template <class Case>
requires requires(const Case& c) { std::string_view(c.name); }
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

}  // namespace korvel::test
