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

    pageStarts_.clear();
    const auto fits = [this](double h) { return std::max(1, static_cast<int>(h / lineHeight_)); };
    const int first = fits(firstHeight), later = fits(height);
    for (std::size_t i = 0; i < lines_.size();) {
        pageStarts_.push_back(static_cast<int>(i));
        i += static_cast<std::size_t>(pageStarts_.size() == 1 ? first : later);
    }
    if (pageStarts_.empty()) pageStarts_.push_back(0);
}

std::pair<std::size_t, std::size_t> ReportPages::linesOf(int page) const {
    const std::size_t begin = static_cast<std::size_t>(pageStarts_.at(page));
    const std::size_t end =
        page + 1 < pageCount() ? static_cast<std::size_t>(pageStarts_.at(page + 1)) : lines_.size();
    return {begin, end};
}

bool ReportPages::hasTextLines(int page) const {
    const auto [begin, end] = linesOf(page);
    for (std::size_t i = begin; i < end; ++i) {
        if (asText_[i]) return true;
    }
    return false;
}

QPointF ReportPages::origin(const QPointF& topLeft) {
    return QPointF(std::round(topLeft.x()), std::round(topLeft.y()));
}

void ReportPages::paintPage(QPainter& p, int page, const QPointF& topLeft, bool onlyAsText) const {
    const QPointF origin = ReportPages::origin(topLeft);
    const auto [begin, end] = linesOf(page);
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<std::pair<std::size_t, double>>
        ownText;  // lines drawn as text, and their baselines
    for (std::size_t i = begin; i < end; ++i) {
        const std::string_view s = lines_[i];
        const double baseline = origin.y() + static_cast<double>(i - begin) * lineHeight_ + ascent_;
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
