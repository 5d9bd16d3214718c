/*
 * Turns facts about a kept copy into texts through the given lookup, so the caller decides the
 * language.
 */
#include "ui/data/copy_texts.h"

#include "core/date_keys.h"

namespace mirelo::ui {

QString copySummaryText(const core::DocumentSummary& summary, const core::CopyText& lookup) {
    return lookup.t(QStringLiteral("copySummary"), {{QStringLiteral("tasks"), summary.tasks},
                                                    {QStringLiteral("checkIns"), summary.checkIns},
                                                    {QStringLiteral("days"), summary.historyDays}});
}

// Daily leaves the switch and shares the last return with any value outside the enumeration, so a
// text always comes back. Without a default label, compilers can warn when a new kind is not
// handled.
QString copyKindText(core::CopyKind kind, const core::CopyText& lookup) {
    switch (kind) {
        case core::CopyKind::BeforeReset:
            return lookup.t(QStringLiteral("copyKindBeforeReset"));
        case core::CopyKind::BeforeTemplate:
            return lookup.t(QStringLiteral("copyKindBeforeTemplate"));
        case core::CopyKind::BeforeRestore:
            return lookup.t(QStringLiteral("copyKindBeforeRestore"));
        case core::CopyKind::Daily:
            break;
    }
    return lookup.t(QStringLiteral("copyKindDaily"));
}

// The date's wording depends on the lookup; the clock time does not.
QString copyMomentText(const QDateTime& moment, const core::CopyText& lookup) {
    return core::formatFullDate(moment, lookup) + QLatin1Char(' ') + core::formatClock(moment);
}

}  // namespace mirelo::ui
