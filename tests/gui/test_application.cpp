// The application-wide set-up of the desktop program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>

#include "shell/application.h"

namespace korvel::test {
namespace {

// The desktop shows each window caption exactly as set: a display name of
// the application would be appended to every one ("结构力学 — KORVEL").
TEST(Application, SetUpLeavesTheWindowCaptionsAsTheyAre) {
    const bool quitOnLastWindow = QApplication::quitOnLastWindowClosed();
    setUpApplication();
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("korvel"));
    // The installed menu entry carries the name the windows announce.
    EXPECT_TRUE(QFile::exists(QStringLiteral(KORVEL_EXAMPLES_DIR "/../assets/") +
                              QGuiApplication::desktopFileName() + QStringLiteral(".desktop")))
        << QGuiApplication::desktopFileName().toStdString();
    // Hiding the start window behind the main window does not end the program.
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    QApplication::setQuitOnLastWindowClosed(quitOnLastWindow);
}

}  // namespace
}  // namespace korvel::test
