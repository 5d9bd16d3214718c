/*
 * Turns time text into hour and minute numbers and back, so that 7 and 5 are written "07:05".
 */
#include "core/time_of_day.h"

#include <QStringList>

namespace mirelo::core {
namespace {

constexpr int kHourWhenUnreadable = 9;

}  // namespace

TimeOfDay parseTimeOfDay(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char(':'));
    TimeOfDay time;
    bool ok = false;
    // Splitting gives at least one piece even for empty text, so at(0) is in range: "" reads as
    // 9:00, "7:xx" as 7:00.
    const int hour = pieces.at(0).toInt(&ok);
    time.hour = ok ? hour : kHourWhenUnreadable;
    if (pieces.size() > 1) {
        const int minute = pieces.at(1).toInt(&ok);
        time.minute = ok ? minute : 0;
    }
    return time;
}

QString formatTimeOfDayValue(int hour, int minute) {
    return QStringLiteral("%1:%2")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

}  // namespace mirelo::core
