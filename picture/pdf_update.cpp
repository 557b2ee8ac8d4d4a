/*
 * Appends an incremental update to a PDF that has already been written. The constructor reads the
 * last cross-reference table and trailer of the original bytes and the direct kids of the root
 * page tree; write and writeStream then emit objects through the sink, recording each offset as it
 * falls after the original's end. finish, called once at the end, writes a table for those objects
 * and a trailer whose /Prev points back to the original table, so readers take the new objects
 * over the old ones with the same numbers.
 */
#include "picture/pdf_update.h"

#include <cctype>
#include <charconv>
#include <cstdio>

#include "model/errors.h"

namespace korvel {

namespace {

[[noreturn]] void unreadable(const char* what) {
    throw FileError(std::string("无法读取生成的 PDF：") + what);
}

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Reads the unsigned number at `at`, skipping blanks before it.
std::size_t numberAt(std::string_view s, std::size_t& at) {
    while (at < s.size() && isBlank(s[at])) ++at;
    std::size_t value = 0;
    // from_chars accepts no sign or blank, so a missing number throws rather than reading as 0.
    const auto [end, ec] = std::from_chars(s.data() + at, s.data() + s.size(), value);
    if (ec != std::errc()) unreadable("数字");
    at = static_cast<std::size_t>(end - s.data());
    return value;
}

// Empty when only blanks remain.
std::string_view wordAt(std::string_view s, std::size_t& at) {
    while (at < s.size() && isBlank(s[at])) ++at;
    const std::size_t start = at;
    while (at < s.size() && !isBlank(s[at])) ++at;
    return s.substr(start, at - start);
}

}  // namespace

// Returns N for "key N 0 R", e.g. "/Root 3 0 R" gives 3; 0 when the key is absent, the value is
// not a number, or the generation is not 0 or the R is missing. The key's first occurrence is
// used.
int referenceAfter(std::string_view dict, std::string_view key) {
    std::size_t at = dict.find(key);
    if (at == std::string_view::npos) return 0;
    at += key.size();
    while (at < dict.size() && isBlank(dict[at])) ++at;
    if (at >= dict.size() || !std::isdigit(static_cast<unsigned char>(dict[at]))) return 0;
    const std::size_t number = numberAt(dict, at);
    // Throws, through numberAt, when the first number is not followed by a second one.
    if (numberAt(dict, at) != 0 || wordAt(dict, at) != "R") return 0;
    return static_cast<int>(number);
}

PdfUpdate::PdfUpdate(std::string_view original, Sink sink)
    : original_(original), sink_(std::move(sink)), at_(original.size()) {
    parseTrailer();
    parsePages();
}

// startxref, then the table's subsections "<first> <count>" of entries
// "<offset> <generation> n|f", then the trailer's dictionary.
void PdfUpdate::parseTrailer() {
    const std::size_t start = original_.rfind("startxref");
    if (start == std::string_view::npos) unreadable("startxref");
    // 9 is the length of "startxref".
    std::size_t at = start + 9;
    previousXref_ = numberAt(original_, at);
    at = previousXref_;
    // Only a classic table is read; a startxref that points at anything but the word xref is
    // refused.
    if (wordAt(original_, at) != "xref") unreadable("xref");
    for (;;) {
        std::size_t peek = at;
        // peek lets the subsection loop stop at "trailer" without consuming a number.
        if (wordAt(original_, peek) == "trailer") {
            at = peek;
            break;
        }
        const std::size_t first = numberAt(original_, at), count = numberAt(original_, at);
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t offset = numberAt(original_, at);
            // The generation is read and dropped; free entries ('f') are not recorded, so object()
            // refuses them.
            numberAt(original_, at);
            if (wordAt(original_, at) == "n") offsets_[static_cast<int>(first + i)] = offset;
        }
    }
    // The trailer's text runs from after the word trailer up to startxref.
    const std::string_view trailer = original_.substr(at, start - at);
    std::size_t sizeAt = trailer.find("/Size");
    if (sizeAt == std::string_view::npos) unreadable("/Size");
    // 5 is the length of "/Size".
    sizeAt += 5;
    size_ = static_cast<int>(numberAt(trailer, sizeAt));
    root_ = referenceAfter(trailer, "/Root");
    info_ = referenceAfter(trailer, "/Info");
    // /Info is optional and stays 0 when absent; /Root is required.
    if (root_ == 0) unreadable("/Root");
}

void PdfUpdate::parsePages() {
    tree_ = referenceAfter(object(root_), "/Pages");
    const std::string_view pages = object(tree_);
    std::size_t at = pages.find("/Kids");
    // When /Kids is missing, at is npos and so is end, which the next check catches.
    const std::size_t end = pages.find(']', at);
    if (at == std::string_view::npos || end == std::string_view::npos) unreadable("/Kids");
    at = pages.find('[', at) + 1;
    // Reads each "N G R" of the array in order; only the direct kids of the root tree are listed.
    while (at < end) {
        while (at < end && isBlank(pages[at])) ++at;
        if (at >= end) break;
        const std::size_t number = numberAt(pages, at);
        numberAt(pages, at);
        if (wordAt(pages, at) != "R") unreadable("/Kids");
        pages_.push_back(static_cast<int>(number));
    }
}

void PdfUpdate::writePages(const std::vector<int>& pages) {
    std::string body = "<< /Type /Pages /Kids [";
    for (const int page : pages) body += std::to_string(page) + " 0 R ";
    // Rewriting the tree under its own number lets the new table take it over the original node.
    body += "] /Count " + std::to_string(pages.size()) + " >>";
    write(tree_, body);
}

std::string_view PdfUpdate::object(int number) const {
    const auto found = offsets_.find(number);
    // A number that is absent, free, or points past the original is refused.
    if (found == offsets_.end() || found->second >= original_.size()) unreadable("对象");
    const std::size_t start = original_.find("obj", found->second);
    if (start == std::string_view::npos) unreadable("对象");
    const std::size_t end = original_.find("endobj", start);
    if (end == std::string_view::npos) unreadable("endobj");
    std::string_view body = original_.substr(start + 3, end - start - 3);
    const std::size_t stream = body.find("stream");
    // For a stream object only the dictionary before the stream keyword is returned.
    return stream == std::string_view::npos ? body : body.substr(0, stream);
}

void PdfUpdate::emit(std::string_view bytes) {
    sink_(bytes);
    // Every byte goes through here so that at_ stays the file offset of the next byte.
    at_ += bytes.size();
}

void PdfUpdate::write(int number, std::string_view body) {
    // Recorded before the header, since the table gives the offset where "N 0 obj" begins.
    written_[number] = at_;
    char head[32];
    const int n = std::snprintf(head, sizeof head, "%d 0 obj\n", number);
    emit(std::string_view(head, static_cast<std::size_t>(n)));
    emit(body);
    emit("\nendobj\n");
}

void PdfUpdate::writeStream(int number, std::string_view dict, std::string_view data) {
    written_[number] = at_;
    char head[64];
    int n = std::snprintf(head, sizeof head, "%d 0 obj\n<<", number);
    emit(std::string_view(head, static_cast<std::size_t>(n)));
    emit(dict);
    // /Length is the size of data as passed, so compressed bytes are counted compressed.
    n = std::snprintf(head, sizeof head, " /Length %zu >>\nstream\n", data.size());
    emit(std::string_view(head, static_cast<std::size_t>(n)));
    emit(data);
    emit("\nendstream\nendobj\n");
}

// One subsection for each run of consecutive object numbers.
void PdfUpdate::finish() {
    const std::size_t xref = at_;
    std::string out = "xref\n";
    char line[64];
    for (auto it = written_.begin(); it != written_.end();) {
        auto run = it;
        int count = 0;
        while (run != written_.end() && run->first == it->first + count) ++run, ++count;
        std::snprintf(line, sizeof line, "%d %d\n", it->first, count);
        out += line;
        for (; it != run; ++it) {
            // Each entry is exactly 20 bytes: a ten-digit offset, generation 00000, n, a space and
            // a newline, as the table format requires.
            std::snprintf(line, sizeof line, "%010zu 00000 n \n", it->second);
            out += line;
        }
    }
    // /Size is the value read from the original trailer.
    out += "trailer\n<<\n/Size " + std::to_string(size_) + "\n/Root " + std::to_string(root_) +
           " 0 R\n";
    if (info_ != 0) out += "/Info " + std::to_string(info_) + " 0 R\n";
    // /Prev chains this table to the original one; startxref gives the new table's offset, taken
    // before it was emitted.
    out += "/Prev " + std::to_string(previousXref_) + "\n>>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
    emit(out);
}

}  // namespace korvel
