// Raw data texts of one record per line, for the tests of the drawing
// tools' changes (rawdata/drawn_edits.h): the example with "\n" line ends,
// lines of it replaced, and a frame with a node that no member uses.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/example_model.h"
#include "rawdata/drawn_edits.h"

namespace korvel::test {

inline std::string text(const std::vector<std::string>& lines) { return joined(lines, "\n"); }

// The example with some lines (from 1) replaced, each by one or several
// lines ("\n" in the replacement).
inline std::string exampleWith(
    const std::vector<std::pair<std::size_t, std::string>>& replacements) {
    std::vector<std::string> lines = kExampleLines;
    for (const auto& [line, replacement] : replacements) lines.at(line - 1) = replacement;
    return text(lines);
}

// `s` with the first `from` replaced by `to`.
inline std::string replaced(std::string s, const std::string& from, const std::string& to) {
    return s.replace(s.find(from), from.size(), to);
}

inline const std::string kExampleLf = text(kExampleLines);
inline const std::string kEmptyHeading = "\"\",\"\",\"\"";

// Node 2 is used by no member; node 4 is after it.
inline const std::string kLooseNode =
    text({kEmptyHeading, "200,2,4,5,1", "1,3,1,1", "3,4,1,1", "0,0", "9,9", "4,0", "4,4", "11,0",
          "12,0", "13,0", "22,0", "41,0", "2", "2,1,0,0", "4,0,-5,0", "1", "2,4,5,4"});

// One change asked of a text.
using DrawOp = std::function<DrawnEdit(const DrawnText&)>;

}  // namespace korvel::test
