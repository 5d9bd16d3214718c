/*
 * Keeps at most one toolkit catalogue installed, matched to the app's language. Applying a locale
 * works out the catalogue name, removes the previous translator and takes the first folder whose
 * file loads.
 */
#include "ui/app/toolkit_translator.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace mirelo::ui {

ToolkitTranslator::ToolkitTranslator(QStringList folders) : folders_(std::move(folders)) {}

ToolkitTranslator::~ToolkitTranslator() {
    uninstall();
}

QStringList ToolkitTranslator::defaultFolders() {
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QCoreApplication::applicationDirPath() + QStringLiteral("/translations")};
}

QString ToolkitTranslator::catalogueName(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::English:
            return {};
        case QLocale::Portuguese:
            return QStringLiteral("qtbase_pt_BR");
        default:
            return QStringLiteral("qtbase_") + QLocale::languageToCode(locale.language());
    }
}

bool ToolkitTranslator::apply(const QLocale& locale) {
    const QString name = catalogueName(locale);
    // A repeated call does nothing once the catalogue is in place or none is needed. After a
    // failed load the name matches but `installed_` is false, so the folders are searched again.
    if (name == currentCatalogue_ && (installed_ || name.isEmpty())) {
        return true;
    }
    // The one translator object is reused, so it is taken out before it loads another file.
    uninstall();
    currentCatalogue_ = name;
    if (name.isEmpty()) {
        return true;
    }
    for (const QString& folder : folders_) {
        if (translator_.load(name, folder)) {
            installed_ = QCoreApplication::installTranslator(&translator_);
            return installed_;
        }
    }
    return false;
}

void ToolkitTranslator::uninstall() {
    if (installed_) {
        QCoreApplication::removeTranslator(&translator_);
        installed_ = false;
    }
}

}  // namespace mirelo::ui
