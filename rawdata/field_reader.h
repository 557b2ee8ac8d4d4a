// The field tokenizer of the raw data text.
//
// A field is the text up to the next comma or line end (CR LF, LF or CR;
// commas and line ends are equivalent). Spaces and tabs before a field are
// skipped, those after an unquoted field dropped. A field that begins with
// a double quote ends at the first double quote that is followed, after
// optional blanks, by a comma, a line end or the end of the text; its value
// is the text between the quotes, commas and inner quotes included. A
// quoted field never spans a line end. An empty field (two delimiters in a
// row, or a blank line) has the empty text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace korvel {

// Where the tokenizer's bytes come from: the scratch file, or a string.
class ByteSource {
  public:
    virtual ~ByteSource() = default;
    // Reads up to n bytes into buf; returns 0 at the end. Throws FileError.
    virtual std::size_t read(char* buf, std::size_t n) = 0;
};

class StringSource : public ByteSource {
  public:
    explicit StringSource(std::string_view text) : text_(text) {}
    std::size_t read(char* buf, std::size_t n) override;

  private:
    std::string_view text_;
};

struct Field {
    std::string text;     // the value: without quotes, or without trailing blanks
    bool quoted = false;  // it stood in double quotes
    long line = 0;        // line where it starts, from 1
    long index = 0;       // its number within that line, from 1
};

// "第 3 行第 2 个字段"
std::string fieldPlace(const Field& field);

class FieldReader {
  public:
    explicit FieldReader(ByteSource& source) : source_(source) {}

    // Reads the next field into `out`; returns false at the end of the text
    // (blanks at the very end are no field; a blank line is an empty one).
    // Throws FormatError for a quoted field that has no closing quote.
    bool next(Field& out);

    // Number of fields read so far.
    long count() const { return count_; }

    // The line (from 1) on which the next field would begin.
    long line() const { return line_; }

  private:
    int peek() {
        if (pos_ == len_) refill();
        return pos_ < len_ ? static_cast<unsigned char>(buffer_[pos_]) : -1;
    }
    void advance() { ++pos_; }
    void refill();
    void readPlain(Field& out);
    void readQuoted(Field& out);
    void endField();

    ByteSource& source_;
    std::vector<char> buffer_ = std::vector<char>(std::size_t{1} << 16);
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool atEnd_ = false;
    long line_ = 1;
    long fieldInLine_ = 0;
    long count_ = 0;
};

// How a field reads as a number: an optional sign, digits with an optional
// decimal point (".5" and "5." included) and an optional exponent
// introduced by E, e, D or d; blanks around it are ignored.
enum class NumberKind {
    Empty,       // nothing but blanks: counts as 0
    Number,      // a number that a double holds
    OutOfRange,  // a number too large for a double (1e400)
    NotANumber,  // anything else
};
NumberKind parseNumber(std::string_view text, double& value);

}  // namespace korvel
