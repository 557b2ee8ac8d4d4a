// The two geometry layouts of the main window: the base layout for input
// and results, and the review layout with tall lists. Twips; the window's
// left position and width stay as they are.
#include <QFrame>
#include <QTreeWidget>

#include "shell/frmain.h"
#include "ui/twips.h"

namespace korvel {

namespace {

struct Layout {
    int windowHeight;
    int frmplanTop;
    int f2Height;
    int listHeight;
    int picleckTop;
};

constexpr Layout kBase{8000, 960, 1500, 1100, 240};
constexpr Layout kReview{8500, 0, 3200, 2800, 1000};

// A maximized or full-screen window keeps the screen the user gave it.
void apply(Frmain& w, const Layout& layout) {
    if ((w.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) == 0) {
        Twips::setWindowTop(&w, 0);
        Twips::setWindowHeight(&w, layout.windowHeight);
    }
    Twips::setTop(w.Frmplan, layout.frmplanTop);
    // The panel is as high as the window's outer height: it reaches below
    // the client area, where it is simply cut off.
    Twips::setHeight(w.Frmplan, Twips::windowHeight(&w));
    Twips::setHeight(w.F2, layout.f2Height);
    for (QTreeWidget* list : w.lvListView) Twips::setHeight(list, layout.listHeight);
    Twips::setTop(w.Picleck, layout.picleckTop);
}

}  // namespace

void Frmain::baselayout() { apply(*this, kBase); }

void Frmain::mlayout() {
    apply(*this, kReview);
    Picout->setVisible(false);
}

}  // namespace korvel
