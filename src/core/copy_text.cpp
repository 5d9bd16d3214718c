/*
 * Finds the text for a key in the chosen language and fills in its placeholders.
 */
#include "core/copy_text.h"

#include "core/text_catalogue.h"

namespace mirelo::core {

CopyText::CopyText(QString languageCode) : languageCode_(std::move(languageCode)) {}

QString CopyText::t(const QString& key, const TextParams& params) const {
    const TextCatalogue& catalogue = TextCatalogue::mainCatalogue();
    const QString* text = catalogue.find(languageCode_, key);
    if (text == nullptr) {
        text = catalogue.find(QStringLiteral("en"), key);
    }
    // A key found in neither language goes through the placeholder step as well and is shown
    // itself, so a missing text never fails.
    return applyPlaceholders(text != nullptr ? *text : key, params);
}

bool CopyText::hasLanguage(const QString& languageCode) {
    return TextCatalogue::mainCatalogue().hasLanguage(languageCode);
}

}  // namespace mirelo::core
