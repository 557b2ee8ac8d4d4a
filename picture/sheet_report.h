// The text report on the pages of the calculation sheet: every line as the
// report has it, in the fixed-pitch CJK face (a Chinese character two
// columns wide, a digit or blank one), at the largest size at which the
// widest line fits the text width, cut into pages.
//
// A report can run to hundreds of thousands of lines, so a page is set as
// one glyph run: each character's glyph and width are looked up once per
// report, glyphs are placed on the column grid, and blanks cost nothing.
// A line with a character the face lacks is drawn as ordinary text, which
// lets the toolkit find another face for it.
//
// Pages are cut as a reader needs them: a section heading or a table's
// column heading line never ends a page, and a page that continues a
// table repeats its column heading line at its top. The report's own
// lines stay as they are.
#pragma once

#include <QFont>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;

namespace korvel {

// The face of the report's text, the one the window's panes use.
QFont reportFace();

// Whether every byte of `line` is a printable ASCII character.
bool printableAscii(std::string_view line);

class ReportPages {
  public:
    // `pieces`: the report in UTF-8, each line ended by CR LF (or LF), no
    // line split between two pieces. The pieces are read where they are:
    // they must outlive the pages.
    explicit ReportPages(const std::vector<std::string>& pieces);

    // Chooses the size and cuts the pages: the first page's text takes
    // `firstHeight`, each later page `height`, all `width` (device pixels
    // at `dpi`). The size never exceeds `maxPoints`.
    void layout(double width, double firstHeight, double height, double dpi, double maxPoints);

    int pageCount() const { return static_cast<int>(pageStarts_.size()); }
    std::size_t lineCount() const { return lines_.size(); }
    // The widest line in columns, trailing blanks left out.
    int widestColumns() const { return widest_; }
    double pointSize() const { return points_; }
    double lineHeight() const { return lineHeight_; }

    // Device pixels from one column to the next and from a line's top to its baseline.
    double column() const { return column_; }
    double ascent() const { return ascent_; }

    // The lines on page `page` (0-based): [first, second).
    std::pair<std::size_t, std::size_t> linesOf(int page) const;

    static constexpr std::size_t kNoLine = static_cast<std::size_t>(-1);
    // What a page shows from its top: the column heading line of the table
    // it continues (page furniture, as the running header), then its lines.
    struct Shown {
        std::size_t heading = kNoLine;
        std::size_t begin = 0, end = 0;
        std::size_t rows() const { return end - begin + (heading == kNoLine ? 0 : 1); }
        // The line shown on row `row` from the top.
        std::size_t line(std::size_t row) const {
            if (heading == kNoLine) return begin + row;
            return row == 0 ? heading : begin + row - 1;
        }
    };
    Shown shown(int page) const;
    // The line's UTF-8 text, without its line end.
    std::string_view lineText(std::size_t line) const { return lines_[line]; }
    // Whether the line has a character the face lacks, and so is drawn as
    // ordinary text.
    bool drawnAsText(std::size_t line) const { return asText_[line]; }
    // Whether a line that page `page` shows is drawn as text.
    bool hasTextLines(int page) const;
    // Columns a character takes, 0 when the face has no glyph for it.
    int columnsOf(char32_t ch) const;
    // The face's glyph for a character of a line not drawn as text.
    std::uint32_t glyphOf(char32_t ch) const { return ch < 0x10000 ? glyphs_[ch] : 0; }

    // Paints page `page` (0-based) with its first line's top at `topLeft`;
    // with `onlyAsText`, only the lines drawn as text (the others are
    // written by a PDF writer of their own).
    void paintPage(QPainter& p, int page, const QPointF& topLeft, bool onlyAsText = false) const;
    // The top left corner where paintPage puts a page's first line.
    static QPointF origin(const QPointF& topLeft);

  private:
    // Cuts the pages: `first` lines on the first, `later` on the others.
    void cutPages(std::size_t first, std::size_t later);
    // Sets `missing` when the face lacks a character of the line.
    int columnsOf(std::string_view line, bool& missing) const;

    std::vector<std::string_view> lines_;
    std::vector<bool> asText_;
    std::vector<int> pageStarts_;
    std::vector<std::size_t> pageHeadings_;  // per page: the heading it repeats, or kNoLine
    int widest_ = 0;
    double points_ = 0, lineHeight_ = 0, column_ = 0, ascent_ = 0;
    QFont font_;
    QRawFont raw_;
    // Per character of the basic plane: glyph and columns (0: not looked
    // up, 3: no glyph). Any other character has no glyph.
    mutable std::vector<std::uint32_t> glyphs_;
    mutable std::vector<std::uint8_t> columns_;
    double zeroAdvance_ = 0;
    bool asciiOneColumn_ = false;  // every printable ASCII character has a glyph one column wide
};

}  // namespace korvel
