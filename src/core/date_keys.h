#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace mirelo::core {

class CopyText;

// YYYY-MM-DD of the moment's local calendar day.
QString dateKey(const QDateTime& moment);
QString dateKey(QDate day);
// Local midnight of a 10-character YYYY-MM-DD text; out-of-range months and days roll over.
std::optional<QDateTime> parseDateKey(const QString& text);
// Whole years on `today` of someone born on the date key, or none.
std::optional<int> ageFromDateKey(const QString& text, QDate today);
QString formatClock(const QDateTime& moment);
QString formatFullDate(const QDateTime& moment, const CopyText& lookup);
// Minutes after midnight of a task's HH:MM; unreadable pieces count as 0, large ones carry over.
qint64 taskMinuteOfDay(const QString& time);
// The local moment on the day of `day` at the HH:MM of `time`; unreadable pieces count as 0.
QDateTime taskTime(const QString& time, const QDateTime& day);

// Local moment of a microsecond count since the epoch (sub-millisecond part dropped).
QDateTime momentFromMicros(qint64 micros);
// YYYY-MM-DDTHH:MM:SS.mmm, plus three digits when the sub-millisecond part is not zero.
QString localTimestamp(qint64 micros);
// An ISO 8601 date or date-time, with or without a zone; none when it does not parse.
std::optional<QDateTime> parseIsoDateTime(const QString& text);
// The part of a local timestamp before "T" (the whole text when it has none).
QString dayOfTimestamp(const QString& timestamp);

}  // namespace mirelo::core
