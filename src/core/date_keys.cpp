/*
 * Turns moments into text and back: day keys, clock readings, full dates in the user's language
 * and timestamps with microseconds. Text without a zone is read as local time, and text with one
 * is converted to local time. Out-of-range fields are carried over rather than refused, through
 * rolledDate for months and days and localWallClock for local hours and minutes, so both date
 * parsers take 2025-02-30 as 2025-03-02. They give none for text of the wrong shape or a date that
 * Qt cannot hold.
 */
#include "core/date_keys.h"

#include <QRegularExpression>
#include <QTimeZone>

#include "core/copy_text.h"

namespace mirelo::core {
namespace {

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// C++ division cuts toward zero, so a negative value with a remainder needs one step down: -1 /
// 1000 is 0, corrected to -1. Moments before 1970 and times before midnight depend on this.
qint64 floorDiv(qint64 value, qint64 divisor) {
    qint64 quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) {
        --quotient;
    }
    return quotient;
}

// Calendar arithmetic that carries out-of-range months and days over, as date types do.
QDate rolledDate(int year, int month, int day) {
    // Counting from 1 January keeps the starting date valid: month 13 of 2024 gives January 2025,
    // and month 0 gives December 2023. Year 0 does not exist in Qt, so its dates stay invalid.
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

// The local wall-clock time `minutes` (and `millis`) after the start of `date`, carrying
// whole days over as the calendar does; built from fields so that a daylight-saving change on
// that day does not shift the clock reading. A time the clock skipped moves on by the gap, as
// the clock did.
QDateTime localWallClock(QDate date, qint64 minutes, qint64 millis) {
    const qint64 totalMillis = minutes * 60000 + millis;
    const qint64 dayMillis = 24LL * 60 * 60 * 1000;
    // 1500 minutes become one day and 01:00, and -30 minutes become minus one day and 23:30; the
    // remainder is never negative, as QTime needs.
    const qint64 days = floorDiv(totalMillis, dayMillis);
    const QDate day = date.addDays(days);
    const QTime time =
        QTime::fromMSecsSinceStartOfDay(static_cast<int>(totalMillis - days * dayMillis));
    QDateTime moment(day, time);
    if (moment.isValid()) {
        return moment;
    }
    // For a time the clock skipped, the offset of the day before is used: 02:30 in a jump from
    // UTC+1 to UTC+2 is taken as 01:30 UTC, which reads 03:30 locally.
    const int offsetBefore = QDateTime(day.addDays(-1), time).offsetFromUtc();
    return QDateTime(day, time, QTimeZone(offsetBefore)).toLocalTime();
}

}  // namespace

QString dateKey(QDate day) {
    return QString::number(day.year()) + QLatin1Char('-') + twoDigits(day.month()) +
           QLatin1Char('-') + twoDigits(day.day());
}

QString dateKey(const QDateTime& moment) {
    return dateKey(moment.toLocalTime().date());
}

std::optional<QDateTime> parseDateKey(const QString& text) {
    // The length test also refuses a trailing line break, which the $ of the pattern alone would
    // let through.
    if (text.size() != 10) {
        return std::nullopt;
    }
    static const QRegularExpression pattern(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QDate date =
        rolledDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    return date.startOfDay();
}

std::optional<int> ageFromDateKey(const QString& text, QDate today) {
    const auto born = parseDateKey(text);
    if (!born) {
        return std::nullopt;
    }
    const QDate birth = born->date();
    int age = today.year() - birth.year();
    // The birthday is still to come this year: for a birth on 2000-06-15, 2024-06-14 gives 24 - 1
    // = 23.
    if (today.month() < birth.month() ||
        (today.month() == birth.month() && today.day() < birth.day())) {
        --age;
    }
    // A birth date later than today ends up here, as 0 - 1 = -1 within the same year.
    if (age < 0) {
        return std::nullopt;
    }
    return age;
}

QString formatClock(const QDateTime& moment) {
    const QTime time = moment.toLocalTime().time();
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

QString formatFullDate(const QDateTime& moment, const CopyText& lookup) {
    const QDate date = moment.toLocalTime().date();
    // Qt numbers the weekdays from Monday as 1 to Sunday as 7, so 2025-03-03 asks for weekday1 and
    // month3.
    const QString weekday = lookup.t(QStringLiteral("weekday%1").arg(date.dayOfWeek()));
    const QString month = lookup.t(QStringLiteral("month%1").arg(date.month()));
    const QString day = QString::number(date.day());
    const QString year = QString::number(date.year());
    const QString& language = lookup.languageCode();
    if (language == QLatin1String("fr")) {
        return weekday.toLower() + QLatin1Char(' ') + day + QLatin1Char(' ') + month +
               QLatin1Char(' ') + year;
    }
    if (language == QLatin1String("pt") || language == QLatin1String("es")) {
        return weekday.toLower() + QStringLiteral(", ") + day + QStringLiteral(" de ") + month +
               QStringLiteral(" de ") + year;
    }
    return weekday + QStringLiteral(", ") + month + QLatin1Char(' ') + day + QStringLiteral(", ") +
           year;
}

// Unreadable parts count as 0 and no range is checked: "08:30" gives 510, "x:15" gives 15, and
// "25:00" gives 1500, which taskTime carries into the next day.
qint64 taskMinuteOfDay(const QString& time) {
    const QStringList pieces = time.split(QLatin1Char(':'));
    bool ok = false;
    int hour = pieces.value(0).toInt(&ok);
    if (!ok) {
        hour = 0;
    }
    int minute = 0;
    if (pieces.size() > 1) {
        minute = pieces.at(1).toInt(&ok);
        if (!ok) {
            minute = 0;
        }
    }
    return qint64(hour) * 60 + minute;
}

QDateTime taskTime(const QString& time, const QDateTime& day) {
    return localWallClock(day.toLocalTime().date(), taskMinuteOfDay(time), 0);
}

QDateTime momentFromMicros(qint64 micros) {
    return QDateTime::fromMSecsSinceEpoch(floorDiv(micros, 1000));
}

QString localTimestamp(qint64 micros) {
    const QDateTime moment = momentFromMicros(micros);
    // The part momentFromMicros drops, from 0 to 999: 1234567 leaves 234 milliseconds and 567
    // here, written as .234567, while 1234000 is written as .234.
    const int extraMicros = static_cast<int>(micros - floorDiv(micros, 1000) * 1000);
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                       .arg(date.year(), 4, 10, QLatin1Char('0'))
                       .arg(twoDigits(date.month()), twoDigits(date.day()), twoDigits(time.hour()),
                            twoDigits(time.minute()), twoDigits(time.second()))
                       .arg(time.msec(), 3, 10, QLatin1Char('0'));
    if (extraMicros != 0) {
        text += QStringLiteral("%1").arg(extraMicros, 3, 10, QLatin1Char('0'));
    }
    return text;
}

std::optional<QDateTime> parseIsoDateTime(const QString& text) {
    // Groups 1 to 3 hold the date, 4 to 7 the time, 8 the whole zone, and 9 to 11 its sign, hours
    // and minutes. A number group that did not match reads as 0 below.
    static const QRegularExpression pattern(
        QStringLiteral("^([+-]?\\d{4,6})-?(\\d\\d)-?(\\d\\d)"
                       "(?:[ T](\\d\\d)(?::?(\\d\\d)(?::?(\\d\\d)(?:[.,](\\d+))?)?)?"
                       "( ?[zZ]| ?([-+])(\\d\\d)(?::?(\\d\\d))?)?)?$"));
    const auto m = pattern.match(text);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    const int year = m.captured(1).toInt();
    const QDate date = rolledDate(year, m.captured(2).toInt(), m.captured(3).toInt());
    if (!date.isValid()) {
        return std::nullopt;
    }
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    const QString fraction = m.captured(7);
    // Padded or cut to three digits: "5" means 500 milliseconds and "1234567" means 123.
    const int millis = fraction.isEmpty() ? 0 : (fraction + QStringLiteral("00")).left(3).toInt();
    const qint64 minutes = qint64(hour) * 60 + minute;
    const qint64 millisInMinute = qint64(second) * 1000 + millis;
    if (m.captured(8).isEmpty()) {
        return localWallClock(date, minutes, millisInMinute);
    }
    QDateTime utc =
        QDateTime(date, QTime(0, 0), Qt::UTC).addMSecs(minutes * 60000 + millisInMinute);
    if (!m.captured(9).isEmpty()) {
        const int zoneMinutes = m.captured(10).toInt() * 60 + m.captured(11).toInt();
        const int sign = m.captured(9) == QLatin1String("-") ? -1 : 1;
        // The offset is taken away to reach UTC: 00:30+02:00 is 22:30 UTC on the day before. A
        // plain Z leaves group 9 empty and needs no shift.
        utc = utc.addSecs(-qint64(sign) * zoneMinutes * 60);
    }
    return utc.toLocalTime();
}

QString dayOfTimestamp(const QString& timestamp) {
    // Text without a "T" is returned whole, so a bare day passes through unchanged.
    const qsizetype t = timestamp.indexOf(QLatin1Char('T'));
    return t < 0 ? timestamp : timestamp.left(t);
}

}  // namespace mirelo::core
