/*
 * Settles on a folder of real font files by trying a path already found, then the installed
 * folder, then copies written from the program's resources. path() sets path_ only once both files
 * are in place, so an empty path_ means that no source has worked yet.
 */
#include "ui/report/report_font_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/program_layout.h"

namespace mirelo::ui {
namespace {

constexpr const char* kFontFiles[] = {"Roboto-Regular.ttf", "Roboto-Bold.ttf"};

// The empty check comes first because QDir takes an empty path for the current directory. A file
// of zero bytes counts as missing.
bool holdsTheFonts(const QString& folder) {
    if (folder.isEmpty()) {
        return false;
    }
    for (const char* name : kFontFiles) {
        const QFileInfo file(QDir(folder).filePath(QString::fromLatin1(name)));
        if (!file.isFile() || !file.isReadable() || file.size() == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

ReportFontFolder::ReportFontFolder(QString installedFolder)
    : installed_(std::move(installedFolder)) {}

ReportFontFolder ReportFontFolder::at(QString folder) {
    ReportFontFolder fonts(QString{});
    fonts.path_ = std::move(folder);
    // Makes path() return this folder unchecked, even when it is empty.
    fonts.fixed_ = true;
    return fonts;
}

QString ReportFontFolder::installedFontFolder() {
    return core::ProgramLayout::ofThisProgram().reportFontFolder();
}

QString ReportFontFolder::path() {
    // A folder that could not be made is tried again with the next report.
    if (fixed_ || !path_.isEmpty()) {
        return path_;
    }
    if (holdsTheFonts(installed_)) {
        path_ = installed_;
        return path_;
    }
    // On a retry this deletes the earlier folder with whatever had been copied into it.
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        return path_;
    }
    for (const char* name : kFontFiles) {
        const QString fileName = QString::fromLatin1(name);
        QFile source(QStringLiteral(":/assets/fonts/") + fileName);
        const QString target = dir_->filePath(fileName);
        if (!source.copy(target)) {
            return path_;
        }
        // Copies from Qt resources arrive read-only, and some systems refuse to delete such files
        // when the temporary folder is removed.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    path_ = dir_->path();
    return path_;
}

}  // namespace mirelo::ui
