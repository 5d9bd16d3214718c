/*
 * Turns one folder, the program's own, into the paths of its libraries, data, fonts and desktop
 * entry. The getters join build-time relative paths to that folder, and only isInstalled looks at
 * the disk.
 */
#include "core/program_layout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "mirelo/build_config.h"

namespace mirelo::core {

ProgramLayout::ProgramLayout(QString programFolder) : programFolder_(std::move(programFolder)) {}

ProgramLayout ProgramLayout::ofThisProgram() {
    // Qt knows this folder only once the QCoreApplication object exists, so create that first.
    return ProgramLayout(QCoreApplication::applicationDirPath());
}

QString ProgramLayout::fromProgram(const char* relative) const {
    return QDir::cleanPath(QDir(programFolder_).filePath(QString::fromUtf8(relative)));
}

QString ProgramLayout::privateLibraryFolder() const {
    return fromProgram(config::kPrivateLibrariesFromProgram);
}

QString ProgramLayout::dataFolder() const {
    return fromProgram(config::kDataFromProgram);
}

QString ProgramLayout::reportFontFolder() const {
    return QDir(dataFolder()).filePath(QStringLiteral("fonts"));
}

bool ProgramLayout::isInstalled() const {
    // The entry lies in share/applications, a sibling of the data folder share/mirelo.
    const QString entry = QDir(dataFolder())
                              .filePath(QStringLiteral("../applications/%1.desktop")
                                            .arg(QString::fromUtf8(config::kAppId)));
    // With data in /usr/share/mirelo, cleanPath folds the ".." to give
    // /usr/share/applications/<app id>.desktop.
    return QFileInfo::exists(QDir::cleanPath(entry));
}

}  // namespace mirelo::core
