#include "shell/resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the generated initializer in the enclosing
// namespace, so it is used from the global namespace.
static void initKorvelAssets() { Q_INIT_RESOURCE(assets); }

namespace korvel {

void initResources() {
    static const bool done = (initKorvelAssets(), true);
    (void)done;
}

}  // namespace korvel
