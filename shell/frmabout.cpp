/*
 * Builds the about box at a fixed size from twips geometry: a tinted panel holding a picture, a
 * wrapped thank-you label, three text lines and a "关闭" label that serves as the close button. The
 * panel and the close label send their mouse events through the window's event filter. The filter
 * recolors the close label while the mouse is over it, and recolors it again when the mouse moves
 * onto the panel. A left-button release over the label hides the box, and Esc does the same; the
 * box is hidden, not destroyed, so it can be shown again.
 */
#include "shell/frmabout.h"

#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "shell/resources.h"
#include "ui/fonts.h"
#include "ui/picture.h"
#include "ui/twips.h"

namespace korvel {

namespace {

const QColor kCloseBackground(255, 255, 192);
const QColor kCloseHoverText(128, 0, 128);
const QColor kCloseHoverBackground(192, 255, 255);
const QColor kCloseAwayText(0, 128, 0);
const QColor kThanksColor(0, 0, 255);
const QColor kBoxBackground(255, 248, 236);
// Side of the square close cursor in pixels; the hotspot below is derived from it.
constexpr int kCursorPx = 32;

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

QCursor closeCursor() {
    const QPixmap picture = svgPixmap(QStringLiteral(":/close_cursor.svg"), {kCursorPx, kCursorPx});
    // If the picture does not load, the label falls back to the pointing hand, so it still shows a
    // hand-like cursor.
    if (picture.isNull()) return QCursor(Qt::PointingHandCursor);
    // Puts the hotspot a quarter across and an eighth down the picture: with 32 pixels that is (8,
    // 4).
    return QCursor(picture, kCursorPx / 4, kCursorPx / 8);
}

}  // namespace

Frmabout::Frmabout() {
    initResources();
    setObjectName(QStringLiteral("Frmabout"));
    setWindowTitle(QStringLiteral("               KORVEL"));
    setWindowIcon(programIcon());
    setFont(uiFont());
    Twips::setClientSize(this, 4455, 3000);
    // Fixes the window at the size just derived from the 4455 x 3000 twips client area, so the
    // twips layout below never has to stretch.
    setFixedSize(size());

    Picture1 = new Picture(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    QPalette palette = Picture1->palette();
    palette.setColor(QPalette::Window, kBoxBackground);
    Picture1->setPalette(palette);
    Picture1->setAutoFillBackground(true);
    Twips::setGeometry(Picture1, 0, 0, 4455, 3000);
    // Mouse tracking sends moves over the panel with no button pressed, so the away colors can
    // return as soon as the mouse leaves the label.
    Picture1->setMouseTracking(true);
    Picture1->installEventFilter(this);

    Image1 = new Picture(Picture1, QStringLiteral(":/about.svg"));
    Image1->setObjectName(QStringLiteral("Image1"));
    Twips::setGeometry(Image1, 150, 240, 1200, 1800);
    buildLabels();
}

void Frmabout::buildLabels() {
    Label1 = label(Picture1, QStringLiteral("Label1"),
                   QStringLiteral("    衷心感谢你使用本软件，有不完善之处请你多包涵！"));
    Label1->setWordWrap(true);
    QPalette blue = Label1->palette();
    blue.setColor(QPalette::WindowText, kThanksColor);
    Label1->setPalette(blue);
    Twips::setGeometry(Label1, 1500, 240, 2805, 900);
    Label2 = label(Picture1, QStringLiteral("Label2"), QStringLiteral("欢迎来信：korvel.invalid"));
    Twips::setGeometry(Label2, 1500, 1260, 2805, 330);
    Label3 = label(Picture1, QStringLiteral("Label3"), QStringLiteral("--KORVEL 开发组"));
    Twips::setGeometry(Label3, 1500, 1620, 2805, 330);
    Label5 = label(Picture1, QStringLiteral("Label5"), QStringLiteral("2001.3.1"));
    Twips::setGeometry(Label5, 1500, 1980, 2805, 330);

    Label4 = label(Picture1, QStringLiteral("Label4"), QStringLiteral("关闭"));
    Label4->setAlignment(Qt::AlignCenter);
    Label4->setAutoFillBackground(true);
    Label4->setCursor(closeCursor());
    Label4->setMouseTracking(true);
    Label4->installEventFilter(this);
    Twips::setGeometry(Label4, 3180, 2460, 975, 375);
    // The close label starts in the window's text color on the pale yellow background, and keeps
    // these until the first hover.
    setCloseColors(palette().color(QPalette::WindowText), kCloseBackground);
}

void Frmabout::Form_Load() { setWindowFlag(Qt::WindowStaysOnTopHint, true); }

void Frmabout::Label4_Click() { hide(); }

void Frmabout::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Label4_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Frmabout::Label4_MouseMove() { setCloseColors(kCloseHoverText, kCloseHoverBackground); }

void Frmabout::Picture1_MouseMove() { setCloseColors(kCloseAwayText, kCloseBackground); }

void Frmabout::setCloseColors(const QColor& text, const QColor& background) {
    QPalette palette = Label4->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    Label4->setPalette(palette);
}

bool Frmabout::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == Label4) {
        // Entering highlights the label at once, before any move inside it arrives.
        if (type == QEvent::Enter) Label4_MouseMove();
        // Handled here, so the move does not pass on to the panel beneath.
        if (type == QEvent::MouseMove) {
            Label4_MouseMove();
            return true;
        }
        // Leaving the label for outside the box: no move over the box follows.
        if (type == QEvent::Leave) Picture1_MouseMove();
        // A click: the release of the left button still over the label.
        if (type == QEvent::MouseButtonRelease) {
            const auto* release = static_cast<QMouseEvent*>(event);
            if (release->button() == Qt::LeftButton &&
                Label4->rect().contains(release->position().toPoint())) {
                Label4_Click();
            }
            // The release is consumed even when it ends outside the label, so a press dragged off
            // "关闭" closes nothing.
            return true;
        }
    } else if (watched == Picture1 && type == QEvent::MouseMove) {
        // Moves over the panel are not consumed; they only restore the away colors and then go on
        // to the base filter.
        Picture1_MouseMove();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace korvel
