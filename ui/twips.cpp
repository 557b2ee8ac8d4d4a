#include "ui/twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "ui/screen_area.h"

namespace korvel {

namespace {

constexpr double kDefaultDpi = 96.0;

// Dynamic property names under which the twips set by the program are kept.
constexpr const char* kLeft = "korvelTwipsLeft";
constexpr const char* kTop = "korvelTwipsTop";
constexpr const char* kWidth = "korvelTwipsWidth";
constexpr const char* kHeight = "korvelTwipsHeight";
constexpr const char* kWindowTop = "korvelTwipsWindowTop";
constexpr const char* kWindowHeight = "korvelTwipsWindowHeight";
// Set while a window's outer top or height was set before it showed.
constexpr const char* kWindowPending = "korvelTwipsWindowPending";
constexpr const char* kGrowth = "korvelGrowth";
// How a window placed by centreWindow is still to be centred once framed.
constexpr const char* kCentre = "korvelCentre";
enum Centre { kNotCentred = 0, kAcross = 1, kAcrossAndDown = 2 };

void remember(QWidget* w, const char* name, int twips) { w->setProperty(name, twips); }

// The twips remembered under `name` if they still give `px`, else px in twips.
int recall(const QWidget* w, const char* name, int px) {
    const QVariant stored = w->property(name);
    if (stored.isValid()) {
        const int twips = stored.toInt();
        if (Twips::toPx(twips) == px) return twips;
    }
    return Twips::fromPx(px);
}

int decorationHeight(const QWidget* window) {
    return window->frameGeometry().height() - window->height();
}

// Moves the outer rectangle to the middle of the screen's free area, as
// far as centreWindow asked for it.
void centre(QWidget* window) {
    const int how = window->property(kCentre).toInt();
    const QRect area = screenArea(window);
    if (how == kNotCentred || area.isEmpty()) return;
    const QRect outer = window->frameGeometry();
    const int x = area.x() + (area.width() - outer.width()) / 2;
    const int y =
        how == kAcrossAndDown ? area.y() + (area.height() - outer.height()) / 2 : outer.y();
    if (x != outer.x() || y != outer.y()) window->move(x, y);
}

// Centres a shown window again once its frame is known, and ends the
// centring there. Only its place changes: the size is the user's by now.
void settleCentre(QWidget* window) {
    if (!Twips::windowFramed(window)) return;
    centre(window);
    window->setProperty(kCentre, kNotCentred);
}

}  // namespace

double Twips::pixelsPerTwip() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen != nullptr ? screen->logicalDotsPerInch() : kDefaultDpi;
    return (dpi > 0 ? dpi : kDefaultDpi) / kPerInch;
}

int Twips::toPx(int twips) { return static_cast<int>(std::lround(twips * pixelsPerTwip())); }

int Twips::fromPx(int px) { return static_cast<int>(std::lround(px / pixelsPerTwip())); }

Growth Twips::growth(const QWidget* w) {
    const QRect g = w->property(kGrowth).toRect();
    return Growth{g.x(), g.y(), g.width(), g.height()};
}

void Twips::setGrowth(QWidget* w, const Growth& growth) {
    const Growth old = Twips::growth(w);
    if (old == growth) return;
    w->setGeometry(w->x() + growth.left - old.left, w->y() + growth.top - old.top,
                   w->width() + growth.width - old.width, w->height() + growth.height - old.height);
    w->setProperty(kGrowth, QRect(growth.left, growth.top, growth.width, growth.height));
}

void Twips::setGeometry(QWidget* w, int left, int top, int width, int height) {
    const Growth g = growth(w);
    w->setGeometry(toPx(left) + g.left, toPx(top) + g.top, toPx(width) + g.width,
                   toPx(height) + g.height);
    remember(w, kLeft, left);
    remember(w, kTop, top);
    remember(w, kWidth, width);
    remember(w, kHeight, height);
}

void Twips::setLeft(QWidget* w, int twips) {
    w->move(toPx(twips) + growth(w).left, w->y());
    remember(w, kLeft, twips);
}

void Twips::setTop(QWidget* w, int twips) {
    w->move(w->x(), toPx(twips) + growth(w).top);
    remember(w, kTop, twips);
}

void Twips::setWidth(QWidget* w, int twips) {
    w->resize(toPx(twips) + growth(w).width, w->height());
    remember(w, kWidth, twips);
}

void Twips::setHeight(QWidget* w, int twips) {
    w->resize(w->width(), toPx(twips) + growth(w).height);
    remember(w, kHeight, twips);
}

int Twips::left(const QWidget* w) { return recall(w, kLeft, w->x() - growth(w).left); }
int Twips::top(const QWidget* w) { return recall(w, kTop, w->y() - growth(w).top); }
int Twips::width(const QWidget* w) { return recall(w, kWidth, w->width() - growth(w).width); }
int Twips::height(const QWidget* w) { return recall(w, kHeight, w->height() - growth(w).height); }

void Twips::setWindowTop(QWidget* window, int twips) {
    // move() places the outer rectangle of a top-level window.
    window->move(window->frameGeometry().x(), screenArea(window).top() + toPx(twips));
    remember(window, kWindowTop, twips);
    window->setProperty(kWindowPending, !window->isVisible());
    if (window->property(kCentre).toInt() == kAcrossAndDown) window->setProperty(kCentre, kAcross);
}

void Twips::setWindowHeight(QWidget* window, int twips) {
    const QRect area = screenArea(window);
    const int outer = area.isEmpty() ? toPx(twips) : std::min(toPx(twips), area.height());
    window->resize(window->width(), outer - decorationHeight(window));
    remember(window, kWindowHeight, twips);
    window->setProperty(kWindowPending, !window->isVisible());
}

int Twips::windowTop(const QWidget* window) {
    return recall(window, kWindowTop, window->frameGeometry().y() - screenArea(window).top());
}

int Twips::windowHeight(const QWidget* window) {
    return recall(window, kWindowHeight, window->frameGeometry().height());
}

bool Twips::windowFramed(const QWidget* window) {
    return window->frameGeometry() != window->geometry();
}

void Twips::reapplyWindowGeometry(QWidget* window) {
    if (!window->property(kWindowPending).toBool()) return;
    const QVariant top = window->property(kWindowTop);
    if (top.isValid() && windowTop(window) != top.toInt()) setWindowTop(window, top.toInt());
    const QVariant height = window->property(kWindowHeight);
    if (height.isValid() && windowHeight(window) != height.toInt()) {
        setWindowHeight(window, height.toInt());
    }
    centre(window);
    keepOnScreen(window);
    // Once the frame is known the values hold with it; until then the
    // window manager may still add its title bar.
    window->setProperty(kWindowPending, !windowFramed(window));
    // The platform may still shift the window by its frame as it shows it
    // (a position set while hidden counted without one): the centring is
    // looked at once more when the events of the showing are done.
    if (window->isVisible() && window->property(kCentre).toInt() != kNotCentred) {
        QTimer::singleShot(0, window, [window] { settleCentre(window); });
    }
}

void Twips::centreWindow(QWidget* window, QScreen* screen) {
    if (screen != nullptr) window->setScreen(screen);
    window->setProperty(kCentre, kAcrossAndDown);
    window->setProperty(kWindowPending, true);
    keepOnScreen(window);
    centre(window);
}

void Twips::setClientSize(QWidget* window, int width, int height) {
    window->resize(toPx(width), toPx(height));
}

}  // namespace korvel
