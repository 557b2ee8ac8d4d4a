#include "picture/sheet_report.h"

#include <QGlyphRun>
#include <QPainter>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <utility>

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

QFont reportFace() {
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

ReportPages::ReportPages(QString text)
    : text_(std::move(text)), font_(reportFace()), glyphs_(0x10000), columns_(0x10000, kUnknown) {
    QFont lookup = font_;
    lookup.setPixelSize(static_cast<int>(kLookupPixels));
    raw_ = QRawFont::fromFont(lookup);
    const QList<quint32> zero = raw_.glyphIndexesForString(QStringLiteral("0"));
    if (!zero.isEmpty()) zeroAdvance_ = raw_.advancesForGlyphIndexes(zero).value(0).x();
    if (!(zeroAdvance_ > 0)) zeroAdvance_ = kLookupPixels / 2;

    qsizetype start = 0;
    while (start < text_.size()) {
        qsizetype end = text_.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = text_.size();
        qsizetype length = end - start;
        if (length > 0 && text_.at(end - 1) == QLatin1Char('\r')) --length;
        lines_.push_back({start, length});
        start = end + 1;
    }
    for (const Line& line : lines_) widest_ = std::max(widest_, columnsOf(line));
}

int ReportPages::columnsOf(char16_t ch) const {
    std::uint8_t& cols = columns_[ch];
    if (cols == kUnknown) {
        const QChar c(ch);
        const QList<quint32> glyph = c.isSurrogate() || c.category() == QChar::Other_Control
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
int ReportPages::columnsOf(const Line& line) const {
    const QStringView s = text(line);
    qsizetype end = s.size();
    while (end > 0 && s.at(end - 1) == QLatin1Char(' ')) --end;
    int columns = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const int c = columnsOf(s.at(i).unicode());
        columns += c == 0 ? 2 : c;
    }
    return columns;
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

void ReportPages::paintPage(QPainter& p, int page, const QPointF& topLeft) const {
    const QPointF origin(std::round(topLeft.x()), std::round(topLeft.y()));
    const std::size_t begin = static_cast<std::size_t>(pageStarts_.at(page));
    const std::size_t end =
        page + 1 < pageCount() ? static_cast<std::size_t>(pageStarts_.at(page + 1)) : lines_.size();
    QList<quint32> glyphs;
    QList<QPointF> positions;
    std::vector<std::pair<std::size_t, double>>
        ownText;  // lines drawn as text, and their baselines
    for (std::size_t i = begin; i < end; ++i) {
        const QStringView s = text(lines_[i]);
        const double baseline = origin.y() + static_cast<double>(i - begin) * lineHeight_ + ascent_;
        const qsizetype before = glyphs.size();
        double x = origin.x();
        bool drawn = true;
        for (const QChar ch : s) {
            const int cols = columnsOf(ch.unicode());
            if (cols == 0) {
                drawn = false;
                break;
            }
            if (ch != QLatin1Char(' ')) {
                glyphs.append(glyphs_[ch.unicode()]);
                positions.append(QPointF(x, baseline));
            }
            x += cols * column_;
        }
        if (!drawn) {
            glyphs.resize(before);
            positions.resize(before);
            ownText.emplace_back(i, baseline);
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
        p.drawText(QPointF(origin.x(), baseline), text(lines_[i]).toString());
}

}  // namespace korvel
