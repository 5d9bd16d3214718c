/*
 * Copies the bundled fonts out of the program's resources on the first successful call of path()
 * and returns that same folder afterwards.
 */
#include "ui/report_font_folder.h"

#include <QFile>

namespace mirelo::ui {

ReportFontFolder ReportFontFolder::at(QString folder) {
    ReportFontFolder fonts;
    fonts.path_ = std::move(folder);
    // Without the flag, an empty `folder` would make path() write out the bundled fonts instead.
    fonts.fixed_ = true;
    return fonts;
}

QString ReportFontFolder::path() {
    // A folder that could not be made is tried again with the next report.
    if (fixed_ || !path_.isEmpty()) {
        return path_;
    }
    // A retry drops the earlier folder and its partial copies here.
    dir_ = std::make_unique<QTemporaryDir>();
    if (!dir_->isValid()) {
        return path_;
    }
    for (const char* name : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
        const QString fileName = QString::fromLatin1(name);
        QFile source(QStringLiteral(":/assets/fonts/") + fileName);
        const QString target = dir_->filePath(fileName);
        if (!source.copy(target)) {
            return path_;
        }
        // Resource copies arrive read-only, which can block their removal with the folder.
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    path_ = dir_->path();
    return path_;
}

}  // namespace mirelo::ui
