/*
 * Builds the program's three fonts by family name, each with a style hint, so a system without the
 * named CJK family still gets a sans-serif or monospaced substitute.
 */
#include "ui/fonts.h"

namespace korvel {

namespace {

constexpr int kUiPointSize = 9;
constexpr int kPanePointSize = 10;
constexpr int kBannerPixelSize = 28;

}  // namespace

QFont uiFont() {
    QFont font(QStringLiteral("Noto Sans CJK SC"), kUiPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont paneFont() {
    QFont font(QStringLiteral("Noto Sans Mono CJK SC"), kPanePointSize);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

QFont bannerFont() {
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kBannerPixelSize);
    font.setBold(true);
    return font;
}

}  // namespace korvel
