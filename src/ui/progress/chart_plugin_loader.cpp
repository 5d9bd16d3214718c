#include "ui/progress/chart_plugin_loader.h"

#include <QCoreApplication>
#include <QPluginLoader>
#include <QStringList>

#include "ui/progress/chart_factory.h"

namespace mirelo::ui {

ChartFactory* chartFactory() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders = {programFolder};
#if defined(MIRELO_BUILD_ROOT) && defined(MIRELO_CHART_PLUGIN_BUILD_DIR)
    // Only a program that runs from the build folder looks there: a program moved elsewhere
    // never loads code from a folder it was merely built in.
    if (programFolder.startsWith(QStringLiteral(MIRELO_BUILD_ROOT "/"))) {
        folders.append(QStringLiteral(MIRELO_CHART_PLUGIN_BUILD_DIR));
    }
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
