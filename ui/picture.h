// Pictures from the SVG resources: an image control that draws one picture
// scaled into its rectangle, and image lists with 1-based lookup. A picture
// whose resource does not exist draws nothing.
#pragma once

#include <QFrame>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

namespace korvel {

// The SVG at `path` rendered at `size`; a null pixmap if it does not exist.
QPixmap svgPixmap(const QString& path, QSize size);
// An icon of the SVG at `path`; a null icon if it does not exist.
QIcon svgIcon(const QString& path);
// The program's icon for its windows, in the sizes window managers show
// (16 to 128 pixels). The window system renders every size an icon offers
// as the window opens, so it offers no larger ones.
QIcon programIcon();

// An image or picture panel: draws its picture (if any) over its background,
// under its child controls.
class Picture : public QFrame {
    Q_OBJECT
  public:
    explicit Picture(QWidget* parent = nullptr, const QString& path = {});

    // The resource path of the picture shown; empty when none.
    const QString& picture() const { return path_; }
    void setPicture(const QString& path);
    void clearPicture() { setPicture({}); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString path_;
};

// Pictures by 1-based index, as the image lists of a window hold them.
class ImageList : public QObject {
    Q_OBJECT
  public:
    ImageList(const QString& name, QStringList paths, QObject* parent);

    int count() const { return static_cast<int>(paths_.size()); }
    // The resource path of picture i (1-based); empty outside 1..count().
    QString path(int i) const;
    QIcon icon(int i) const;

  private:
    QStringList paths_;
};

}  // namespace korvel
