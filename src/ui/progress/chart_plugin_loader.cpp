#include "ui/progress/chart_plugin_loader.h"

#include <QPluginLoader>
#include <QStringList>

#include "core/load_on_first_use.h"
#include "ui/progress/chart_factory.h"

namespace mirelo::ui {

ChartFactory* chartFactory() {
#ifdef MIRELO_CHART_PLUGIN_BUILD_DIR
    const QStringList folders =
        core::loadOnFirstUseFolders(QStringLiteral(MIRELO_CHART_PLUGIN_BUILD_DIR));
#else
    const QStringList folders = core::loadOnFirstUseFolders(QString());
#endif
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
