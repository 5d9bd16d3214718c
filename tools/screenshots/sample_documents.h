#pragma once

#include <QDateTime>
#include <QString>

// State documents for rendering the screens, dated around `now`.
namespace sample_documents {

// Past the first start, with no task at all.
QString emptyDay(const QString& language);
// Past the first start, with the default routine.
QString freshStart(const QString& language);
// As full as retention lets a document grow: 90 days of history, a year of check-ins, a long
// routine with long names, and a complete profile.
QString retentionSize(const QString& language, const QDateTime& now);
// The same long routine with `historyDays` days of records (the closed days and today) and a
// check-in on each of the last `checkInDays` days.
QString recentDays(const QString& language, const QDateTime& now, int historyDays, int checkInDays);
// The long routine grown to `taskCount` tasks (the same tasks again, a little later each round),
// with `historyDays` days of records whose task names are each written `historyNameRepeats`
// times, and `checkInDays` check-ins: documents of every size, for timing.
QString scaled(const QString& language, const QDateTime& now, int taskCount, int historyDays = 90,
               int checkInDays = 365, int historyNameRepeats = 1);

// The worst texts a person writes (a 500-letter word, a 2,000-character note, Arabic, Chinese,
// joined emoji) in every task name, check-in note and profile field.
QString worstTexts(const QString& language, const QDateTime& now);

// `document` linked to the clinic with consent, as the patient with `email`; the link token
// itself lives in the secret store.
QString linkedToClinic(const QString& document, const QString& email);

}  // namespace sample_documents
