/*
 * Renders an SVG file into pixmaps lazily. chosenSize picks one of the offered sizes for a
 * request, and renderedFor renders that size once into a QIcon shared by every clone. paint,
 * pixmap and scaledPixmap all go through renderedFor, and QIcon then picks and scales among the
 * pixmaps rendered so far.
 */
#include "ui/svg_icon_engine.h"

#include <QPainter>
#include <QPixmap>
#include <utility>

#include "ui/picture.h"

namespace korvel {

namespace {

// The area is computed in qint64 so that large sizes cannot overflow int.
qint64 area(const QSize& s) { return qint64(s.width()) * s.height(); }

}  // namespace

struct SvgIconEngine::Rendered {
    QIcon icon;
    QList<QSize> sizes;
};

SvgIconEngine::SvgIconEngine(const QString& path, QList<QSize> sizes)
    : path_(path), sizes_(std::move(sizes)), rendered_(std::make_shared<Rendered>()) {}

QSize SvgIconEngine::chosenSize(const QSize& size) const {
    const qint64 wanted = area(size);
    QSize best;
    for (const QSize& s : sizes_) {
        const bool fits = area(s) >= wanted;
        const bool bestFits = best.isValid() && area(best) >= wanted;
        // Offered 16x16, 32x32 and 64x64 with a request of 24x24 (576): 16 is taken first, 32
        // (1024) fits and replaces it, and 64 fits but is larger, so 32 wins. A request of 100x100
        // fits none of them, and the largest, 64, is kept.
        if (!best.isValid() || (fits && (!bestFits || area(s) < area(best))) ||
            (!fits && !bestFits && area(s) > area(best))) {
            best = s;
        }
    }
    return best;
}

const QIcon& SvgIconEngine::renderedFor(const QSize& size) {
    const QSize chosen = chosenSize(size);
    // An empty size list gives an invalid choice, so nothing is rendered.
    if (chosen.isValid() && !rendered_->sizes.contains(chosen)) {
        rendered_->icon.addPixmap(svgPixmap(path_, chosen));
        rendered_->sizes.append(chosen);
    }
    return rendered_->icon;
}

void SvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    // The request is in device pixels so that high-DPI painting picks a sharper rendered size;
    // drawPixmap scales it into rect.
    const QSize size = rect.size() * painter->device()->devicePixelRatio();
    painter->drawPixmap(rect, pixmap(size, mode, state));
}

QPixmap SvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return renderedFor(size).pixmap(size, 1.0, mode, state);
}

QSize SvgIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    QSize actual = chosenSize(size);
    if (actual.width() > size.width() || actual.height() > size.height()) {
        actual.scale(size, Qt::KeepAspectRatio);
    }
    return actual;
}

// Every picture is of the normal mode and the off state, as added to an
// icon without naming them.
QList<QSize> SvgIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state) {
    if (mode != QIcon::Normal || state != QIcon::Off) return {};
    return sizes_;
}

QIconEngine* SvgIconEngine::clone() const { return new SvgIconEngine(*this); }

QString SvgIconEngine::key() const { return QStringLiteral("korvel-svg"); }

bool SvgIconEngine::isNull() { return sizes_.isEmpty(); }

// The pictures are of one scale, so the scale picks nothing: as pixmap().
QPixmap SvgIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                    qreal) {
    return pixmap(size, mode, state);
}

}  // namespace korvel
