// Geometry in twips (1/1440 inch). One helper converts twips to pixels from
// the screen's logical DPI (15 twips per pixel at 96 DPI).
//
// The pixel grid is coarser than the twip grid, so a value set in twips is
// remembered on the widget: reading it back gives exactly the twips that the
// program set (a pane set to 4455 twips reads 4455, not 4455 rounded through
// pixels), as long as the widget still has the pixel size that value gave.
// A widget moved or resized by anything else reads its pixels in twips.
//
// A widget may also be stretched with the window: its growth (pixels added
// to its left, top, width and height) is kept apart from its twips, which
// set and read back the geometry the program gave it, whatever the growth.
#pragma once

class QScreen;
class QWidget;

namespace korvel {

struct Growth {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Growth&) const = default;
};

class Twips {
  public:
    static constexpr int kPerInch = 1440;

    static double pixelsPerTwip();
    static int toPx(int twips);
    static int fromPx(int px);

    // Child controls: position relative to the container, size of the widget.
    static void setGeometry(QWidget* w, int left, int top, int width, int height);
    static void setLeft(QWidget* w, int twips);
    static void setTop(QWidget* w, int twips);
    static void setWidth(QWidget* w, int twips);
    static void setHeight(QWidget* w, int twips);
    static int left(const QWidget* w);
    static int top(const QWidget* w);
    static int width(const QWidget* w);
    static int height(const QWidget* w);

    // Top-level windows: the outer rectangle, title bar and frame included.
    // The top counts from the top of the free area of the window's screen
    // (below a panel), so a top of 0 puts the window at the top of the
    // screen it is on; a height larger than that area is cut to it.
    static void setWindowTop(QWidget* window, int twips);
    static void setWindowHeight(QWidget* window, int twips);
    static int windowTop(const QWidget* window);
    static int windowHeight(const QWidget* window);
    // A window's outer top and height set while it was hidden did not know
    // its title bar and frame: sets them again once the window shows and
    // again when the window manager has framed it. After that the window
    // stays where the user puts it, shown or hidden, until set anew. A
    // window placed by the program is kept within its screen's free area.
    static void reapplyWindowGeometry(QWidget* window);
    // Places a hidden window on `screen`, centred in its free area when it
    // shows: across, and also down unless a window top is set meanwhile.
    // Once shown and framed, the window lies wholly within that area.
    static void centreWindow(QWidget* window, QScreen* screen);
    // Whether the window manager has put a frame around the window.
    static bool windowFramed(const QWidget* window);
    // The client area (the window without title bar and frame).
    static void setClientSize(QWidget* window, int width, int height);

    // Moves and resizes `w` by the difference to its previous growth.
    static void setGrowth(QWidget* w, const Growth& growth);
    static Growth growth(const QWidget* w);
};

}  // namespace korvel
