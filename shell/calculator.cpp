/*
 * Looks up the calculator programs in the order of candidates on PATH, and starts the one found
 * detached, with no arguments. The messages list every candidate, so the user knows what to
 * install when none is found.
 */
#include "shell/calculator.h"

#include <QProcess>
#include <QStandardPaths>

namespace korvel {

QStringList Calculator::candidates() {
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("galculator"),       QStringLiteral("mate-calc"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}

QString Calculator::find() {
    for (const QString& name : candidates()) {
        const QString path = QStandardPaths::findExecutable(name);
        // The first hit wins: a later candidate is looked up only when every earlier one is
        // missing.
        if (!path.isEmpty()) return path;
    }
    return {};
}

bool Calculator::start(const QString& program) {
    return QProcess::startDetached(program, QStringList());
}

QString Calculator::notFoundMessage() {
    // Candidates are joined with the Chinese enumeration comma.
    return QStringLiteral("没有找到计算器程序。\n请安装以下任一程序：") +
           candidates().join(QStringLiteral("、")) + QStringLiteral("。");
}

QString Calculator::cannotStartMessage(const QString& program) {
    return QStringLiteral("计算器程序无法启动：") + program;
}

QString Calculator::title() { return QStringLiteral("计算器"); }

}  // namespace korvel
