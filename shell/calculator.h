// The desktop's calculator: the first of the usual Linux calculators found
// on PATH, started as a separate program without a shell.
#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

class Calculator {
  public:
    // In order of preference.
    static QStringList candidates();
    // The full path of the first candidate on PATH; empty when none is.
    static QString find();
    // Starts `program` detached, with no arguments. False if it cannot start.
    static bool start(const QString& program);

    static QString notFoundMessage();
    static QString cannotStartMessage(const QString& program);
    static QString title();
};

}  // namespace korvel
