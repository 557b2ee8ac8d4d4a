// The icons of the SVG pictures render their sizes on first use; they must
// give what an icon holding every size rendered beforehand gives.
#include <gtest/gtest.h>

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/picture.h"

namespace korvel {
namespace {

// The icon as it was made before: every offered size rendered at once.
QIcon renderedBeforehand(const QString& path) {
    const QSize natural = QSvgRenderer(path).defaultSize();
    QIcon icon;
    for (const int side : {16, 24, 32, 48, 64}) {
        icon.addPixmap(svgPixmap(path, natural.scaled(side, side, Qt::KeepAspectRatio)));
    }
    for (const QSize size : {natural, natural * 2}) icon.addPixmap(svgPixmap(path, size));
    return icon;
}

QImage image(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(SvgIcon, GivesThePixelsOfAnIconRenderedBeforehandAtEverySize) {
    const QStringList names = QDir(QStringLiteral(":/")).entryList({QStringLiteral("*.svg")});
    ASSERT_GT(names.size(), 10);
    for (const QString& name : names) {
        const QString path = QStringLiteral(":/") + name;
        const QIcon lazy = svgIcon(path);
        const QIcon eager = renderedBeforehand(path);
        ASSERT_FALSE(lazy.isNull()) << qPrintable(name);
        EXPECT_EQ(lazy.availableSizes(), eager.availableSizes()) << qPrintable(name);
        // Sizes between, below and beyond the offered ones, and odd shapes.
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(20, 20), QSize(48, 48),
                                 QSize(40, 20), QSize(100, 100), QSize(300, 300)}) {
            for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Selected}) {
                EXPECT_EQ(lazy.actualSize(size, mode), eager.actualSize(size, mode))
                    << qPrintable(name) << ' ' << size.width() << 'x' << size.height();
                EXPECT_EQ(image(lazy.pixmap(size, mode)), image(eager.pixmap(size, mode)))
                    << qPrintable(name) << ' ' << size.width() << 'x' << size.height() << " mode "
                    << mode;
            }
        }
    }
}

TEST(SvgIcon, PaintsAsAnIconRenderedBeforehand) {
    const QString path = QStringLiteral(":/mode_classic.svg");
    QImage lazy(70, 50, QImage::Format_ARGB32_Premultiplied);
    QImage eager(lazy.size(), lazy.format());
    for (QImage* target : {&lazy, &eager}) {
        target->fill(Qt::white);
        QPainter painter(target);
        (target == &lazy ? svgIcon(path) : renderedBeforehand(path))
            .paint(&painter, target->rect());
    }
    EXPECT_EQ(lazy, eager);
}

// The window system renders every size the window icon offers when a
// window opens: it offers the sizes shown in title bars and task lists.
TEST(SvgIcon, TheProgramIconOffersOnlyWindowSizes) {
    const QIcon icon = programIcon();
    EXPECT_EQ(icon.availableSizes(),
              (QList<QSize>{{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}}));
    EXPECT_EQ(icon.pixmap(QSize(48, 48)).size(), QSize(48, 48));
    EXPECT_EQ(icon.cacheKey(), programIcon().cacheKey());
}

TEST(SvgIcon, IsMadeOncePerPictureAndIsNullForAMissingOne) {
    EXPECT_EQ(svgIcon(QStringLiteral(":/korvel.svg")).cacheKey(),
              svgIcon(QStringLiteral(":/korvel.svg")).cacheKey());
    EXPECT_TRUE(svgIcon(QStringLiteral(":/no_such_picture.svg")).isNull());
    EXPECT_TRUE(svgIcon(QString()).isNull());
}

}  // namespace
}  // namespace korvel
