// An incremental update of a finished PDF: reads the file's cross-reference
// table, trailer and page tree, and appends new objects and new versions
// of old ones with a cross-reference section of their own. The original
// bytes stay exactly as they were written, and a reader takes the newest
// version of every object.
//
// It reads what the toolkit's PDF writer produces (a classic
// cross-reference table, a flat page tree), not every PDF there is.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

class PdfUpdate {
  public:
    using Sink = std::function<void(std::string_view)>;

    // `original`: the whole file as written. Appended bytes go to `sink`,
    // which is expected to follow the original bytes. Throws FileError
    // when the file's structure cannot be read.
    PdfUpdate(std::string_view original, Sink sink);

    // The page objects, in page order, and the page tree they belong to.
    const std::vector<int>& pages() const { return pages_; }
    int pageTree() const { return tree_; }
    // Writes a new version of the page tree holding `pages`, in that order.
    void writePages(const std::vector<int>& pages);
    // The text of object `number` between "obj" and "endobj" (up to
    // "stream" for a stream). Throws FileError when it has none.
    std::string_view object(int number) const;

    // A new object number.
    int reserve() { return size_++; }
    // Writes object `number` (new, or a new version of an old one).
    void write(int number, std::string_view body);
    // Writes a stream object; `dict` holds its entries other than /Length.
    void writeStream(int number, std::string_view dict, std::string_view data);
    // Writes the cross-reference section and the trailer.
    void finish();

  private:
    void parseTrailer();
    void parsePages();
    void emit(std::string_view bytes);

    std::string_view original_;
    Sink sink_;
    std::map<int, std::size_t> offsets_;  // of the original objects
    std::map<int, std::size_t> written_;  // of the appended ones
    std::vector<int> pages_;
    std::size_t at_ = 0;  // offset of the next appended byte
    std::size_t previousXref_ = 0;
    int size_ = 0, root_ = 0, info_ = 0, tree_ = 0;
};

// The object number of the first reference "<n> 0 R" after `key` in `dict`,
// 0 when there is none.
int referenceAfter(std::string_view dict, std::string_view key);

}  // namespace korvel
