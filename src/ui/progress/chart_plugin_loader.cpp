#include "ui/progress/chart_plugin_loader.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QStringList>

#include "ui/progress/chart_factory.h"

namespace mirelo::ui {

ChartFactory* chartFactory() {
    const QStringList folders = {
        QCoreApplication::applicationDirPath(),
#ifdef MIRELO_CHART_PLUGIN_BUILD_DIR
        QStringLiteral(MIRELO_CHART_PLUGIN_BUILD_DIR),
#endif
    };
    for (const QString& folder : folders) {
        // The loader finds the platform's file name; the library stays loaded once it is.
        QPluginLoader loader(folder + QStringLiteral("/mirelo_charts"));
        if (auto* factory = qobject_cast<ChartFactory*>(loader.instance())) {
            return factory;
        }
    }
    return nullptr;
}

}  // namespace mirelo::ui
