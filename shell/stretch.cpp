// Stretching the main window's panes with the window. The geometry in
// twips is the layout at the window's start size; a larger client area
// adds its extra width and height to the panes and the lists, and moves
// the controls beside and below them along. A smaller one cuts them off,
// as the start layouts do.
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <algorithm>

#include "shell/frmain.h"
#include "ui/twips.h"

namespace korvel {

namespace {

// The client area the twips geometry was laid out for.
constexpr int kDesignWidth = 8925;
constexpr int kDesignHeight = 7335;
// Tsend1 at this width or narrower shows two panes.
constexpr int kTwoPaneWidth = 4455;

}  // namespace

void Frmain::setPlanHeight(int twips) {
    planHeight_ = twips;
    applyStretch();
}

void Frmain::applyStretch() {
    const QWidget* client = centralWidget();
    if (client == nullptr || Picout == nullptr || Frmplan == nullptr) return;
    const int dx = std::max(0, client->width() - Twips::toPx(kDesignWidth));
    const int dy = std::max(0, client->height() - Twips::toPx(kDesignHeight));
    // The review's lists reach lower than the start layout's client area;
    // they grow only by what the window gives beyond their own layout.
    const int planDy =
        std::max(0, client->height() - Twips::toPx(planHeight_ > 0 ? planHeight_ : kDesignHeight));
    const int half = dx / 2;

    Twips::setGrowth(Label2, {half, 0, 0, 0});
    Twips::setGrowth(Picout, {0, 0, dx, dy});
    Twips::setGrowth(Comend, {half, dy, 0, 0});
    Twips::setGrowth(Labread, {0, dy, half, 0});
    const bool twoPanes = Twips::width(Tsend1) <= kTwoPaneWidth;
    if (twoPanes) {
        Twips::setGrowth(Tsend1, {0, 0, half, dy});
        Twips::setGrowth(L1, {half / 2, 0, 0, 0});
        Twips::setGrowth(Comsee, {half / 2, 0, 0, 0});
    } else {
        Twips::setGrowth(Tsend1, {0, 0, dx, dy});
        Twips::setGrowth(L1, {half, 0, 0, 0});
        Twips::setGrowth(Comsee, {half, 0, 0, 0});
    }
    for (QWidget* right : {static_cast<QWidget*>(Tsend2), static_cast<QWidget*>(Tsend)}) {
        Twips::setGrowth(right, {half, 0, dx - half, dy});
    }
    Twips::setGrowth(L11, {half, 0, dx - half, 0});

    Twips::setGrowth(Frmplan, {0, 0, dx, planDy});
    Twips::setGrowth(F2, {0, 0, dx, planDy});
    for (QTreeWidget* list : lvListView) Twips::setGrowth(list, {0, 0, dx, planDy});
    Twips::setGrowth(Picleck, {dx, 0, 0, 0});
}

}  // namespace korvel
