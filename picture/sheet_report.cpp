#include "picture/sheet_report.h"

#include <QGlyphRun>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <utility>

#include "picture/utf8_chars.h"

namespace korvel {

namespace {

// Size of the face at which glyphs and widths are looked up; the widths
// scale with the size.
constexpr double kLookupPixels = 100;
// Distance of the baselines and of the first baseline below the line's top, in ems.
constexpr double kLeading = 1.3;
constexpr double kBaseline = 0.95;
constexpr std::uint8_t kUnknown = 0;
constexpr std::uint8_t kNoGlyph = 3;

// What a line of the report is to the cutting of its pages. The report's
// sections are fixed-width text (report/echo.cpp, loads/displacements.cpp,
// loads/end_forces.cpp): a section begins with a rule of dashes that has
// its title in it ("----条件输入----"); a table with its column heading
// line, whose first cell is a Chinese label (" 序号", " 结点号", " 单元号",
// " 弹模E", " 结点荷载"); its rows follow, each a blank and then numbers,
// until a rule or the next section.
enum class LineKind { SectionHeading, ColumnHeading, Row, Other };

LineKind kindOf(std::string_view line) {
    const auto nonAscii = [](char c) { return static_cast<unsigned char>(c) >= 0x80; };
    if (line.size() < 2) return LineKind::Other;
    if (line.starts_with("--"))
        return std::any_of(line.begin(), line.end(), nonAscii) ? LineKind::SectionHeading
                                                               : LineKind::Other;
    if (line[0] != ' ') return LineKind::Other;
    if (nonAscii(line[1])) return LineKind::ColumnHeading;
    return line[1] != ' ' && line[1] != '*' ? LineKind::Row : LineKind::Other;
}

bool isHeading(LineKind k) { return k == LineKind::SectionHeading || k == LineKind::ColumnHeading; }

}  // namespace

bool printableAscii(std::string_view line) {
    unsigned outside = 0;
    for (const char c : line) outside |= static_cast<unsigned char>(c) - 0x20U >= 0x5FU ? 1U : 0U;
    return outside == 0;
}

QFont reportFace() {
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

ReportPages::ReportPages(const std::vector<std::string>& pieces)
    : font_(reportFace()), glyphs_(0x10000), columns_(0x10000, kUnknown) {
    QFont lookup = font_;
    lookup.setPixelSize(static_cast<int>(kLookupPixels));
    raw_ = QRawFont::fromFont(lookup);
    const QList<quint32> zero = raw_.glyphIndexesForString(QStringLiteral("0"));
    if (!zero.isEmpty()) zeroAdvance_ = raw_.advancesForGlyphIndexes(zero).value(0).x();
    if (!(zeroAdvance_ > 0)) zeroAdvance_ = kLookupPixels / 2;

    asciiOneColumn_ = true;
    for (char32_t c = 0x20; c < 0x7F; ++c) asciiOneColumn_ = asciiOneColumn_ && columnsOf(c) == 1;

    for (const std::string& piece : pieces) {
        const std::string_view text(piece);
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::size_t length = end - start;
            if (length > 0 && text[end - 1] == '\r') --length;
            lines_.push_back(text.substr(start, length));
            start = end + 1;
        }
    }
    asText_.reserve(lines_.size());
    for (const std::string_view line : lines_) {
        bool missing = false;
        widest_ = std::max(widest_, columnsOf(line, missing));
        asText_.push_back(missing);
    }
}

int ReportPages::columnsOf(char32_t ch) const {
    if (ch >= 0x10000) return 0;
    std::uint8_t& cols = columns_[ch];
    if (cols == kUnknown) {
        const QChar c(static_cast<char16_t>(ch));
        const QList<quint32> glyph =
            c.isSurrogate() || c.category() == QChar::Other_Control || ch == kNotAChar
                ? QList<quint32>()
                : raw_.glyphIndexesForString(QString(c));
        if (glyph.size() != 1 || glyph.front() == 0) {
            cols = kNoGlyph;
        } else {
            glyphs_[ch] = glyph.front();
            const double advance = raw_.advancesForGlyphIndexes(glyph).value(0).x();
            cols = advance > 1.5 * zeroAdvance_ ? 2 : 1;
        }
    }
    return cols == kNoGlyph ? 0 : cols;
}

// Trailing blanks print nothing and need no room; a character without a
// glyph counts two columns, as wide as any.
int ReportPages::columnsOf(std::string_view line, bool& missing) const {
    if (asciiOneColumn_ && printableAscii(line)) {
        std::size_t end = line.size();
        while (end > 0 && line[end - 1] == ' ') --end;
        return static_cast<int>(end);
    }
    int columns = 0, blanks = 0;
    for (std::size_t at = 0; at < line.size();) {
        const char32_t ch = nextChar(line, at);
        const int c = columnsOf(ch);
        missing = missing || c == 0;
        columns += c == 0 ? 2 : c;
        blanks = ch == U' ' ? blanks + 1 : 0;
    }
    return columns - blanks;
}

void ReportPages::layout(double width, double firstHeight, double height, double dpi,
                         double maxPoints) {
    const double columnEms = zeroAdvance_ / kLookupPixels;
    // A whole number of device pixels to the column and to the line keeps
    // every glyph position whole: a shorter page description.
    column_ = std::floor(width / std::max(widest_, 1));
    column_ = std::min(column_, std::floor(maxPoints * dpi / 72 * columnEms));
    column_ = std::max(column_, 1.0);
    const double ems = column_ / columnEms;
    points_ = ems * 72 / dpi;
    lineHeight_ = std::round(kLeading * ems);
    ascent_ = std::round(kBaseline * ems);
    font_.setPointSizeF(points_);
    raw_.setPixelSize(ems);

    const auto fits = [this](double h) {
        return static_cast<std::size_t>(std::max(1, static_cast<int>(h / lineHeight_)));
    };
    cutPages(fits(firstHeight), fits(height));
}

// Each page takes as many lines as it holds, less the column heading line
// it repeats, and ends before the headings that would stand last on it.
void ReportPages::cutPages(std::size_t first, std::size_t later) {
    pageStarts_.clear();
    pageHeadings_.clear();
    const std::size_t n = lines_.size();
    std::size_t table = kNoLine;  // the column heading line of the table going on
    std::size_t seen = 0;         // lines whose table is known
    for (std::size_t start = 0; start < n || pageStarts_.empty();) {
        for (; seen < start; ++seen) {
            const LineKind k = kindOf(lines_[seen]);
            if (k == LineKind::ColumnHeading) table = seen;
            if (k != LineKind::ColumnHeading && k != LineKind::Row) table = kNoLine;
        }
        const std::size_t room = pageStarts_.empty() ? first : later;
        const bool repeat = !pageStarts_.empty() && room > 1 && table != kNoLine && start < n &&
                            kindOf(lines_[start]) == LineKind::Row;
        std::size_t end = std::min(n, start + room - (repeat ? 1 : 0));
        if (end < n) {
            std::size_t keep = end;
            while (keep > start + 1 && isHeading(kindOf(lines_[keep - 1]))) --keep;
            end = keep;
        }
        pageStarts_.push_back(static_cast<int>(start));
        pageHeadings_.push_back(repeat ? table : kNoLine);
        start = std::max(end, start + 1);
    }
}

std::pair<std::size_t, std::size_t> ReportPages::linesOf(int page) const {
    const std::size_t begin = static_cast<std::size_t>(pageStarts_.at(page));
    const std::size_t end =
        page + 1 < pageCount() ? static_cast<std::size_t>(pageStarts_.at(page + 1)) : lines_.size();
    return {begin, end};
}

ReportPages::Shown ReportPages::shown(int page) const {
    const auto [begin, end] = linesOf(page);
    return {pageHeadings_.at(static_cast<std::size_t>(page)), begin, end};
}

bool ReportPages::hasTextLines(int page) const {
    const Shown s = shown(page);
    for (std::size_t row = 0; row < s.rows(); ++row) {
        if (asText_[s.line(row)]) return true;
    }
    return false;
}

QPointF ReportPages::origin(const QPointF& topLeft) {
    return QPointF(std::round(topLeft.x()), std::round(topLeft.y()));
}

void ReportPages::paintPage(QPainter& p, int page, const QPointF& topLeft, bool onlyAsText) const {
    const QPointF origin = ReportPages::origin(topLeft);
    const Shown shownLines = shown(page);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<std::pair<std::size_t, double>>
        ownText;  // lines drawn as text, and their baselines
    for (std::size_t row = 0; row < shownLines.rows(); ++row) {
        const std::size_t i = shownLines.line(row);
        const std::string_view s = lines_[i];
        const double baseline = origin.y() + static_cast<double>(row) * lineHeight_ + ascent_;
        if (asText_[i]) {
            ownText.emplace_back(i, baseline);
            continue;
        }
        if (onlyAsText) continue;
        double x = origin.x();
        for (std::size_t at = 0; at < s.size();) {
            const char32_t ch = nextChar(s, at);
            if (ch != U' ') {
                glyphs.append(glyphOf(ch));
                positions.append(QPointF(x, baseline));
            }
            x += columnsOf(ch) * column_;
        }
    }
    p.setPen(Qt::black);
    if (!glyphs.isEmpty()) {
        QGlyphRun run;
        run.setRawFont(raw_);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        p.drawGlyphRun(QPointF(0, 0), run);
    }
    p.setFont(font_);
    for (const auto& [i, baseline] : ownText)
        p.drawText(QPointF(origin.x(), baseline),
                   QString::fromUtf8(lines_[i].data(), static_cast<qsizetype>(lines_[i].size())));
}

}  // namespace korvel
