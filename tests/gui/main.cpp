// Test main of the GUI tests: a QApplication on the offscreen platform
// (unless another is asked for), then GoogleTest. With --screenshot=FILE it
// instead brings the main window into the results state and saves a picture
// of it (run under Xvfb with QT_QPA_PLATFORM=xcb to see the real window);
// with --screenshots-into=DIR it saves pictures of every window state, with
// --graph-screenshots-into=DIR those of the picture window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QString>
#include <cstring>

#include "graph_screenshots.h"
#include "screenshot.h"
#include "shell/resources.h"
#include "ui/fonts.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // A system locale that is not Chinese: the program speaks Chinese all the same.
    qputenv("LC_ALL", "C.UTF-8");
    qputenv("LANG", "C.UTF-8");
    QApplication app(argc, argv);
    korvel::initResources();
    QApplication::setFont(korvel::uiFont());
    constexpr const char* kScreenshot = "--screenshot=";
    constexpr const char* kAllScreenshots = "--screenshots-into=";
    constexpr const char* kDesktopScreenshots = "--desktop-screenshots-into=";
    constexpr const char* kGraphScreenshots = "--graph-screenshots-into=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kGraphScreenshots, std::strlen(kGraphScreenshots)) == 0) {
            return korvel::test::saveGraphScreenshots(
                QString::fromLocal8Bit(argv[i] + std::strlen(kGraphScreenshots)));
        }
        if (std::strncmp(argv[i], kDesktopScreenshots, std::strlen(kDesktopScreenshots)) == 0) {
            return korvel::test::saveDesktopScreenshots(
                QString::fromLocal8Bit(argv[i] + std::strlen(kDesktopScreenshots)));
        }
        if (std::strncmp(argv[i], kAllScreenshots, std::strlen(kAllScreenshots)) == 0) {
            return korvel::test::saveAllScreenshots(
                QString::fromLocal8Bit(argv[i] + std::strlen(kAllScreenshots)));
        }
        if (std::strncmp(argv[i], kScreenshot, std::strlen(kScreenshot)) == 0) {
            return korvel::test::saveResultsScreenshot(
                QString::fromLocal8Bit(argv[i] + std::strlen(kScreenshot)));
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
