/*
 * Composes the title and body of a check-in's row from the entry and the language's texts, keeping
 * no state.
 */
#include "ui/wellbeing/check_in_row_text.h"

#include "core/check_in_entry.h"
#include "core/copy_text.h"
#include "core/feelings.h"

namespace mirelo::ui {

QString checkInRowTitle(const core::CheckInEntry& entry, const core::CopyText& copy) {
    return entry.day() + QStringLiteral(" - ") + copy.t(core::feelingLabelKey(entry.moodId));
}

QString checkInRowBody(const core::CheckInEntry& entry, const core::CopyText& copy) {
    // Looks up both the label and the value, so both follow the language.
    const auto measure = [&copy](const char* labelKey, const QString& value) {
        return copy.t(QString::fromLatin1(labelKey)) + QStringLiteral(": ") + copy.t(value);
    };
    QString body = measure("energy", entry.energy) + QStringLiteral(" | ") +
                   measure("stress", entry.stress) + QStringLiteral(" | ") +
                   measure("sleep", entry.sleep);
    // Trimmed before the test, so that a note of nothing but spaces adds no blank line.
    const QString note = entry.note.trimmed();
    if (!note.isEmpty()) {
        body += QLatin1Char('\n') + note;
    }
    return body;
}

}  // namespace mirelo::ui
