#include "gui/qt/gui_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must not stand inside a namespace.
static void registerResources() {
    Q_INIT_RESOURCE(resources);
}

namespace pilotsmith {

void initGuiResources() {
    static const bool registered = [] {
        registerResources();
        return true;
    }();
    (void)registered;
}

} // namespace pilotsmith
