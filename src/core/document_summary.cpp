/*
 * Reads counts and first-start settings straight from a document's text, without building the app
 * state. Only a text that fails to parse, or whose root is not an object, gives none.
 */
#include "core/document_summary.h"

#include "core/json_support.h"

namespace mirelo::core {
namespace {

int objectsIn(const Json& document, const char* key) {
    const Json* value = findPresent(document, key);
    if (value == nullptr || !value->is_array()) {
        return 0;
    }
    int count = 0;
    for (const Json& element : *value) {
        // An array of two objects and a null counts as 2.
        count += element.is_object() ? 1 : 0;
    }
    return count;
}

}  // namespace

std::optional<DocumentSummary> DocumentSummary::of(const QString& documentText) {
    // With exceptions off, a parse failure gives a discarded value, which the object test below
    // turns away.
    const Json document = Json::parse(documentText.toStdString(), nullptr, false);
    if (!document.is_object()) {
        return std::nullopt;
    }
    DocumentSummary summary;
    summary.tasks = objectsIn(document, "tasks");
    summary.checkIns = objectsIn(document, "checkIns");
    summary.historyDays = objectsIn(document, "history");
    try {
        // The first read that throws skips the rest, so later fields keep their defaults.
        summary.localeCode = readText(document, "localeCode", QStringLiteral("pt"));
        summary.welcomeCompleted = readFlag(document, "welcomeCompleted");
        summary.privacyAccepted = readFlag(document, "privacyAccepted");
    } catch (const std::exception&) {
        // A wrong type here leaves the first-start flags as a new start has them.
    }
    return summary;
}

}  // namespace mirelo::core
