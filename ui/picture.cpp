#include "ui/picture.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QSvgRenderer>
#include <utility>

#include "ui/svg_icon_engine.h"

namespace korvel {

namespace {

// Icon sizes offered by svgIcon: small list icons up to the combo pictures.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64};

// The icons made, by path; they go with the application.
class IconCache : public QObject {
  public:
    using QObject::QObject;
    QHash<QString, QIcon> icons;
};

}  // namespace

QPixmap svgPixmap(const QString& path, QSize size) {
    if (path.isEmpty() || !QFile::exists(path) || size.isEmpty()) return {};
    QSvgRenderer renderer(path);
    if (!renderer.isValid()) return {};
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

namespace {

// The sizes of the icon of the SVG at `path`: each keeps the picture's own
// proportions (a load picture is wider than high); none if it has no size.
QList<QSize> iconSizes(const QString& path) {
    const QSize natural = QSvgRenderer(path).defaultSize();
    if (natural.isEmpty()) return {};
    QList<QSize> sizes;
    for (const int side : kIconSizes) sizes.append(natural.scaled(side, side, Qt::KeepAspectRatio));
    // The picture's own size and twice it, for pickers that show it whole.
    sizes.append({natural, natural * 2});
    QList<QSize> distinct;
    for (const QSize& s : sizes) {
        if (s.isEmpty()) return {};
        if (!distinct.contains(s)) distinct.append(s);
    }
    return distinct;
}

// The icon made once per application under `key`, of the SVG at `path` in
// the sizes given by `sizesOf`; its sizes are rendered when first asked for.
QIcon cachedIcon(const QString& key, const QString& path, QList<QSize> (*sizesOf)(const QString&)) {
    if (path.isEmpty() || !QFile::exists(path)) return {};
    static QPointer<IconCache> cache;
    if (cache.isNull()) cache = new IconCache(QCoreApplication::instance());
    auto found = cache->icons.constFind(key);
    if (found != cache->icons.constEnd()) return *found;
    const QList<QSize> sizes = sizesOf(path);
    if (sizes.isEmpty()) return {};
    const QIcon icon(new SvgIconEngine(path, sizes));
    cache->icons.insert(key, icon);
    return icon;
}

QList<QSize> windowIconSizes(const QString&) {
    return {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}};
}

}  // namespace

QIcon svgIcon(const QString& path) { return cachedIcon(path, path, iconSizes); }

QIcon programIcon() {
    return cachedIcon(QStringLiteral("window:"), QStringLiteral(":/korvel.svg"), windowIconSizes);
}

Picture::Picture(QWidget* parent, const QString& path) : QFrame(parent), path_(path) {}

void Picture::setPicture(const QString& path) {
    if (path == path_) return;
    path_ = path;
    update();
}

void Picture::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (path_.isEmpty() || !QFile::exists(path_)) return;
    QSvgRenderer renderer(path_);
    if (!renderer.isValid()) return;
    // Scaled into the rectangle with its proportions kept, centred.
    const QRect area = contentsRect();
    QSize size = renderer.defaultSize();
    if (size.isEmpty()) size = area.size();
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), size);
    target.moveCenter(area.center());
    QPainter painter(this);
    renderer.render(&painter, QRectF(target));
}

ImageList::ImageList(const QString& name, QStringList paths, QObject* parent)
    : QObject(parent), paths_(std::move(paths)) {
    setObjectName(name);
}

QString ImageList::path(int i) const {
    if (i < 1 || i > count()) return {};
    return paths_[i - 1];
}

QIcon ImageList::icon(int i) const { return svgIcon(path(i)); }

}  // namespace korvel
