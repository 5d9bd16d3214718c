#include "ui/progress/chart_plugin_loader.h"

#include "core/load_on_first_use.h"
#include "ui/progress/chart_factory.h"

// Programs built elsewhere look beside themselves and in the installation only.
#ifndef MIRELO_CHART_PLUGIN_BUILD_DIR
#define MIRELO_CHART_PLUGIN_BUILD_DIR ""
#endif

namespace mirelo::ui {

ChartFactory* chartFactory() {
    return core::loadPlugin<ChartFactory>(QStringLiteral("mirelo_charts"),
                                          QStringLiteral(MIRELO_CHART_PLUGIN_BUILD_DIR));
}

}  // namespace mirelo::ui
