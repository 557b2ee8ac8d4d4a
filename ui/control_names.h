// Object names of the controls. A control keeps its own name ("Tsend1");
// an element of a control array is named "name(index)", as in
// "Cominput(1)" or "lvListView(4)", so it is found by name and index.
#pragma once

#include <QString>

namespace korvel {

inline QString arrayName(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index);
}

}  // namespace korvel
