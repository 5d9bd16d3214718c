#pragma once

#include <QPluginLoader>
#include <QString>
#include <QStringList>

namespace mirelo::core {

// Where a library that the app loads on first use is looked for: beside the program, in the
// installation's private library folder and, for a program run from the build folder, in
// `buildFolder`, where the build put it. A program moved
// elsewhere never loads code from a folder it was merely built in.
QStringList loadOnFirstUseFolders(const QString& buildFolder);

// The plug-in `name` (the platform's prefix and suffix left out) that offers `Interface`, from the
// first of those folders that has one; null when none does. It stays loaded once it is.
template <typename Interface>
Interface* loadPlugin(const QString& name, const QString& buildFolder) {
    for (const QString& folder : loadOnFirstUseFolders(buildFolder)) {
        QPluginLoader loader(folder + QLatin1Char('/') + name);
        if (auto* found = qobject_cast<Interface*>(loader.instance())) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace mirelo::core
