#include "ui/report_font_folder.h"

#include <QFile>

namespace mirelo::ui {

ReportFontFolder::ReportFontFolder() {
    if (!dir_.isValid()) {
        return;
    }
    ready_ = true;
    for (const char* name : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
        const QString fileName = QString::fromLatin1(name);
        QFile source(QStringLiteral(":/assets/fonts/") + fileName);
        const QString target = dir_.filePath(fileName);
        if (!source.copy(target)) {
            ready_ = false;
            continue;
        }
        QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

QString ReportFontFolder::path() const {
    return ready_ ? dir_.path() : QString();
}

}  // namespace mirelo::ui
