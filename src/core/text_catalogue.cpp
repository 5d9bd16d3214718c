/*
 * Loads JSON tables of texts from the built-in resources and looks texts up by language and key.
 * The constructor does all the filling and lookups only read, so a pointer handed out stays good
 * as long as its catalogue does. The two shared catalogues load at their first use and then stay.
 * Placeholders are filled in separately, on a copy of the text.
 */
#include "core/text_catalogue.h"

#include <QFile>
#include <QtDebug>

#include "core/json_support.h"

// The catalogues live in a static library: without this reference the linker drops them.
static void registerCatalogueResources() {
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside
    // mirelo::core.
    Q_INIT_RESOURCE(i18n);
}

namespace mirelo::core {

TextCatalogue::TextCatalogue(const QString& resourcePath) {
    registerCatalogueResources();
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Text catalogue %s is missing from the build", qPrintable(resourcePath));
        return;
    }
    // With exceptions off, malformed JSON gives a discarded value, which fails the object check
    // below and leaves the catalogue empty.
    const Json document = Json::parse(file.readAll().toStdString(), nullptr, false);
    if (!document.is_object()) {
        qWarning("Text catalogue %s is not a JSON object", qPrintable(resourcePath));
        return;
    }
    for (const auto& [language, table] : document.items()) {
        if (!table.is_object()) {
            continue;
        }
        // Made before any text is read, so a language with an empty table still counts in
        // hasLanguage().
        QHash<QString, QString>& texts = tables_[QString::fromStdString(language)];
        for (const auto& [key, text] : table.items()) {
            if (text.is_string()) {
                texts.insert(QString::fromStdString(key), textOf(text));
            }
        }
    }
}

const TextCatalogue& TextCatalogue::mainCatalogue() {
    // Constant data, read once; not state.
    static const TextCatalogue catalogue(QStringLiteral(":/i18n/copy_text.json"));
    return catalogue;
}

const TextCatalogue& TextCatalogue::welcomeCatalogue() {
    static const TextCatalogue catalogue(QStringLiteral(":/i18n/app_localizations.json"));
    return catalogue;
}

const QString* TextCatalogue::find(const QString& language, const QString& key) const {
    const auto table = tables_.constFind(language);
    if (table == tables_.constEnd()) {
        return nullptr;
    }
    const auto text = table->constFind(key);
    // Null means there is no such key; a key with an empty text gives a pointer to that empty
    // text.
    return text == table->constEnd() ? nullptr : &*text;
}

QString applyPlaceholders(QString text, const QList<std::pair<QString, QVariant>>& params) {
    // Each pass works on the result of the one before: with a = "{b}" and then b = "x", the text
    // "{a}" ends as "x".
    for (const auto& [name, value] : params) {
        text.replace(QLatin1Char('{') + name + QLatin1Char('}'), value.toString());
    }
    return text;
}

}  // namespace mirelo::core
