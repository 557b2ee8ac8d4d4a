// Splitting a report into its lines, for tests that check the layout.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "report/report.h"

namespace korvel::test {

inline std::string B(std::size_t n) { return std::string(n, ' '); }

// The lines of a report without their "\r\n"; fails when the last line has no line end.
inline std::vector<std::string> linesOf(const Report& r) {
    std::vector<std::string> lines;
    const std::string t = r.text();
    std::size_t start = 0;
    for (std::size_t end; (end = t.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(t.substr(start, end - start));
    }
    EXPECT_EQ(start, t.size()) << "the report must end in a line end";
    return lines;
}

inline const std::string kRule(62, '-');

}  // namespace korvel::test
