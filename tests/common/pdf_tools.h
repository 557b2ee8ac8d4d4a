// A PDF read back as a reader finds it, through poppler's command line
// tools (poppler-utils): its pages and their sizes, its text and its fonts.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace korvel::test {

// What `command` writes to stdout.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return out;
    }
    char buf[65536];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, pipe)) > 0;) out.append(buf, n);
    ::pclose(pipe);
    return out;
}

inline std::string quoted(const std::string& path) { return "'" + path + "'"; }

inline std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Runs of blanks as one blank, none at either end.
inline std::string squeezed(const std::string& line) {
    std::string out;
    for (const char c : line) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct PdfPageSize {
    double width = 0, height = 0;  // in points
};

// The size of every page, in order.
inline std::vector<PdfPageSize> pdfPageSizes(const std::string& path) {
    std::vector<PdfPageSize> pages;
    const std::string info =
        commandOutput("pdfinfo -f 1 -l 100000 " + quoted(path) + " 2>/dev/null");
    for (const std::string& line : textLines(info)) {
        PdfPageSize s;
        int n = 0;
        if (std::sscanf(line.c_str(), "Page %d size: %lf x %lf", &n, &s.width, &s.height) == 3)
            pages.push_back(s);
    }
    return pages;
}

// The text of pages first..last (1-based; 0 for the whole document), laid
// out as on the page.
inline std::string pdfText(const std::string& path, int first = 0, int last = 0) {
    std::string range;
    if (first > 0) range += " -f " + std::to_string(first);
    if (last > 0) range += " -l " + std::to_string(last);
    return commandOutput("pdftotext -layout -enc UTF-8" + range + " " + quoted(path) +
                         " - 2>/dev/null");
}

// One line per font: name, type, encoding, then "emb sub uni" as yes/no.
inline std::vector<std::string> pdfFonts(const std::string& path) {
    std::vector<std::string> lines = textLines(commandOutput("pdffonts " + quoted(path)));
    if (lines.size() < 2) return {};
    return std::vector<std::string>(lines.begin() + 2, lines.end());
}

// The box that the words of a page take, in points from the top left.
struct PdfExtent {
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
};

// The extent of the words of every page, in order.
inline std::vector<PdfExtent> pdfWordExtents(const std::string& path) {
    const std::string boxes = commandOutput("pdftotext -bbox " + quoted(path) + " - 2>/dev/null");
    std::vector<PdfExtent> pages;
    for (const std::string& line : textLines(boxes)) {
        if (line.find("<page ") != std::string::npos) pages.emplace_back();
        PdfExtent w;
        if (pages.empty() ||
            std::sscanf(line.c_str(), " <word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"",
                        &w.left, &w.top, &w.right, &w.bottom) != 4)
            continue;
        PdfExtent& e = pages.back();
        e = {std::min(e.left, w.left), std::min(e.top, w.top), std::max(e.right, w.right),
             std::max(e.bottom, w.bottom)};
    }
    return pages;
}

// What poppler's tools say on reading every page and rendering it (at a
// low resolution): nothing for a sound file.
inline std::string pdfComplaints(const std::string& path) {
    return commandOutput("pdftotext " + quoted(path) + " /dev/null 2>&1; pdftoppm -r 8 -gray " +
                         quoted(path) + " 2>&1 >/dev/null");
}

// Whether UTF-8 `text` holds a CJK radical (U+2E80..U+2FDF, in UTF-8 E2 BA 80
// to E2 BF 9F): a PDF whose text map names the radical where its ideograph
// is printed (⼀ for 一) extracts so, and a search for the word fails.
inline bool hasRadical(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const auto next = static_cast<unsigned char>(text[i + 1]);
        if (lead == 0xE2 && next >= 0xBA && next <= 0xBF) return true;
    }
    return false;
}

// `text` without blanks and line ends: a wrapped line reads as one.
inline std::string withoutBlanks(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c != ' ' && c != '\n' && c != '\f' && c != '\r') out += c;
    }
    return out;
}

// The right-hand edge of the rightmost word on pages first..last, in points.
inline double pdfRightmostWord(const std::string& path, int first, int last) {
    const std::string boxes =
        commandOutput("pdftotext -bbox -f " + std::to_string(first) + " -l " +
                      std::to_string(last) + " " + quoted(path) + " - 2>/dev/null");
    double right = 0;
    for (std::size_t at = 0; (at = boxes.find("xMax=\"", at)) != std::string::npos; ++at)
        right = std::max(right, std::stod(boxes.substr(at + 6)));
    return right;
}

}  // namespace korvel::test
