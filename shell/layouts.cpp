// The two geometry layouts of the main window: the base layout for input
// and results, and the review layout with tall lists. Twips; the window's
// left position and width stay as they are, and once it has been shown its
// top and height too.
#include <QFrame>
#include <QTreeWidget>
#include <algorithm>

#include "shell/frmain.h"
#include "ui/screen_area.h"
#include "ui/twips.h"

namespace korvel {

namespace {

struct Layout {
    int windowHeight;
    // The client height that the guided panel's frames fill: the start
    // layout's client area, and for the review the bottom of F2.
    int planHeight;
    int frmplanTop;
    int f2Height;
    int listHeight;
    int picleckTop;
    // Whether the window must show the lists whole: a shown window lower
    // than that is made high enough (windowHeight, or more where the title
    // and menu bars need it).
    bool needsHeight;
};

constexpr Layout kBase{8000, 7335, 960, 1500, 1100, 240, false};
constexpr Layout kReview{8500, 0 + 4680 + 3200, 0, 3200, 2800, 1000, true};

// Moves a window whose bottom is below the screen's free area up, no
// higher than the area's top; its width stays the user's.
void liftOntoScreen(QWidget& w) {
    const QRect area = screenArea(&w);
    const QRect outer = w.frameGeometry();
    if (area.isEmpty() || outer.bottom() <= area.bottom()) return;
    w.move(outer.x(), std::max(area.top(), area.bottom() - outer.height() + 1));
}

// The outer height in twips that shows the whole of the guided panel's
// frames under this window's title bar and menu bar: `layout.windowHeight`,
// or more where those bars take more room than the layout allows for.
int heightShowingThePlan(const Frmain& w, const Layout& layout) {
    const int bars = w.frameGeometry().height() - w.height() + w.centralWidget()->y();
    return std::max(layout.windowHeight, Twips::fromPx(bars + Twips::toPx(layout.planHeight)));
}

// The window is placed by a layout only until it is first shown; after
// that its place and size are the user's, and a layout changes only the
// panes (the review's tall lists make a lower window as high as they need,
// within the screen). A maximized or full-screen window keeps the screen.
void apply(Frmain& w, const Layout& layout) {
    if ((w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
        const int height =
            layout.needsHeight ? heightShowingThePlan(w, layout) : layout.windowHeight;
        if (!w.shownBefore()) {
            Twips::setWindowTop(&w, 0);
            Twips::setWindowHeight(&w, height);
        } else if (layout.needsHeight && Twips::windowHeight(&w) < height) {
            Twips::setWindowHeight(&w, height);
            liftOntoScreen(w);
        }
    }
    Twips::setTop(w.Frmplan, layout.frmplanTop);
    // The panel is as high as the window's outer height: it reaches below
    // the client area, where it is simply cut off.
    Twips::setHeight(w.Frmplan, Twips::windowHeight(&w));
    Twips::setHeight(w.F2, layout.f2Height);
    for (QTreeWidget* list : w.lvListView) Twips::setHeight(list, layout.listHeight);
    Twips::setTop(w.Picleck, layout.picleckTop);
    w.setPlanHeight(layout.planHeight);
}

}  // namespace

void Frmain::baselayout() { apply(*this, kBase); }

void Frmain::mlayout() {
    apply(*this, kReview);
    Picout->setVisible(false);
}

}  // namespace korvel
