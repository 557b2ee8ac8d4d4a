// The example model: a column and a beam, fixed at both feet, with a
// horizontal force on the knee and a uniform load on the beam
// (examples/frame1.dat), one record per line as the writer writes it.
#pragma once

#include <string>
#include <vector>

namespace korvel::test {

inline const std::vector<std::string> kExampleLines = {"\"平面刚结构1\",\"VS-100\",\"\"",
                                                       "200,2,3,6,1",
                                                       "1,2,1,2",
                                                       "2,3,1,2",
                                                       "0,0",
                                                       "0,4",
                                                       "6,4",
                                                       "11,0",
                                                       "12,0",
                                                       "13,0",
                                                       "31,0",
                                                       "32,0",
                                                       "33,0",
                                                       "1",
                                                       "2,10,0,0",
                                                       "1",
                                                       "2,4,5,6"};

inline std::string joined(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// The example's raw data text with CR LF line ends.
inline const std::string kExampleText = joined(kExampleLines, "\r\n");

}  // namespace korvel::test
