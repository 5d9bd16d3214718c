#pragma once

#include <QString>
#include <optional>

namespace mirelo::core {

// What a state document holds, as told to a person choosing what to restore.
struct DocumentSummary {
    int tasks = 0;
    int checkIns = 0;
    int historyDays = 0;
    QString localeCode;
    bool welcomeCompleted = false;
    bool privacyAccepted = false;

    // None when the text is not a state document at all.
    static std::optional<DocumentSummary> of(const QString& documentText);
};

}  // namespace mirelo::core
