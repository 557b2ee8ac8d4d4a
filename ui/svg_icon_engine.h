// The icon of an SVG picture, rendered only at the sizes asked for. It
// offers the same sizes and picks among them as an icon holding every one
// of them rendered beforehand would (the smallest whose area is at least
// the one asked for, else the largest, scaled down to fit), so it draws
// the same pixels; a size is rendered on its first use and kept.
#pragma once

#include <QIconEngine>
#include <QList>
#include <QSize>
#include <QString>
#include <memory>

namespace korvel {

class SvgIconEngine : public QIconEngine {
  public:
    // `sizes`: the sizes offered, in order, each at most once.
    SvgIconEngine(const QString& path, QList<QSize> sizes);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;

  private:
    struct Rendered;
    QSize chosenSize(const QSize& size) const;
    // The icon of the pictures rendered so far, holding the one of `size`.
    const QIcon& renderedFor(const QSize& size);

    QString path_;
    QList<QSize> sizes_;
    // Shared by the copies of one icon.
    std::shared_ptr<Rendered> rendered_;
};

}  // namespace korvel
