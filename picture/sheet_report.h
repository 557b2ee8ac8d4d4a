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
#pragma once

#include <QFont>
#include <QRawFont>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace korvel {

// The face of the report's text, the one the window's panes use.
QFont reportFace();

class ReportPages {
  public:
    // `text`: the report, each line ended by CR LF (or LF).
    explicit ReportPages(QString text);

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

    // Paints page `page` (0-based) with its first line's top at `topLeft`.
    void paintPage(QPainter& p, int page, const QPointF& topLeft) const;

  private:
    struct Line {
        qsizetype start = 0, length = 0;
    };
    // Columns a character takes, 0 when the face has no glyph for it.
    int columnsOf(char16_t ch) const;
    int columnsOf(const Line& line) const;
    QStringView text(const Line& line) const {
        return QStringView(text_).mid(line.start, line.length);
    }

    QString text_;
    std::vector<Line> lines_;
    std::vector<int> pageStarts_;
    int widest_ = 0;
    double points_ = 0, lineHeight_ = 0, column_ = 0, ascent_ = 0;
    QFont font_;
    QRawFont raw_;
    // Per UTF-16 code unit: glyph and columns (0: not looked up, 3: no glyph).
    mutable std::vector<std::uint32_t> glyphs_;
    mutable std::vector<std::uint8_t> columns_;
    double zeroAdvance_ = 0;
};

}  // namespace korvel
