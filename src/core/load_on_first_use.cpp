/*
 * Builds the list of folders searched for libraries loaded on first use, the program's own folder
 * first.
 */
#include "core/load_on_first_use.h"

#include <QCoreApplication>

#include "core/program_layout.h"

namespace mirelo::core {

QStringList loadOnFirstUseFolders(const QString& buildFolder) {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders = {programFolder};
    const QString privateFolder = ProgramLayout(programFolder).privateLibraryFolder();
    if (privateFolder != programFolder) {
        folders.append(privateFolder);
    }
#ifdef MIRELO_BUILD_ROOT
    // The slash after the build root keeps a sibling folder whose name merely begins the same from
    // matching.
    if (!buildFolder.isEmpty() && programFolder.startsWith(QStringLiteral(MIRELO_BUILD_ROOT "/"))) {
        folders.append(buildFolder);
    }
#else
    Q_UNUSED(buildFolder);
#endif
    return folders;
}

}  // namespace mirelo::core
