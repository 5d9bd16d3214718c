#pragma once

#include <QString>
#include <QStringList>

namespace mirelo::core {

// Where a library that the app loads on first use is looked for: beside the program, in the
// installation's private library folder and, for a program run from the build folder, in
// `buildFolder`, where the build put it. A program moved
// elsewhere never loads code from a folder it was merely built in.
QStringList loadOnFirstUseFolders(const QString& buildFolder);

}  // namespace mirelo::core
