/*
 * Turns ranges, averages, lists and dates into the fixed Portuguese wording of the progress
 * screen. Nothing is stored: each result depends on the argument alone. The written and the spoken
 * average both take their word from averageWord, so they name the same level for the same value.
 */
#include "ui/progress/evolution_texts.h"

#include <array>

namespace mirelo::ui::evolution_texts {

QString rangeLabel(core::EvolutionRange range) {
    switch (range) {
        case core::EvolutionRange::last7Days:
            return QStringLiteral("Últimos 7 dias");
        case core::EvolutionRange::last30Days:
            return QStringLiteral("Últimos 30 dias");
        case core::EvolutionRange::currentMonth:
            return QStringLiteral("Este mês");
    }
    // Reached only by a value outside the enumeration; the switch has no default case, so
    // compilers can warn about a range without a label.
    return {};
}

namespace {

// The limits belong to the upper word: 1.5 is already "Média" and 2.5 already "Alta". The word
// comes from the unrounded value, so 2.46 gives "Média" beside a printed 2.5.
QString averageWord(double value) {
    return value < 1.5   ? QStringLiteral("Baixa")
           : value < 2.5 ? QStringLiteral("Média")
                         : QStringLiteral("Alta");
}

}  // namespace

QString averageLabel(std::optional<double> average) {
    if (!average.has_value()) {
        return QStringLiteral("Sem dados");
    }
    // QString::number ignores the locale: the point stays a point in every language.
    return averageWord(*average) + QStringLiteral(" (") + QString::number(*average, 'f', 1) +
           QStringLiteral("/3)");
}

QString spokenAverage(std::optional<double> average) {
    if (!average.has_value()) {
        return QStringLiteral("Sem dados");
    }
    return averageWord(*average) + QStringLiteral(", ") + QString::number(*average, 'f', 1) +
           QStringLiteral(" de 3");
}

QString listLabel(const QStringList& texts) {
    return texts.isEmpty() ? QStringLiteral("Sem dados suficientes")
                           : texts.join(QStringLiteral(", "));
}

QString formatShortDate(const QDateTime& date) {
    const QDate day = date.date();
    return QStringLiteral("%1/%2")
        .arg(day.day(), 2, 10, QLatin1Char('0'))
        .arg(day.month(), 2, 10, QLatin1Char('0'));
}

QString weekdayAndDate(const QDateTime& date) {
    static constexpr std::array<const char*, 7> kWeekdays = {
        "segunda-feira", "terça-feira", "quarta-feira", "quinta-feira",
        "sexta-feira",   "sábado",      "domingo"};
    // An invalid date has weekday 0, so the range check below keeps the lookup inside the array
    // and leaves the name empty.
    const int weekday = date.date().dayOfWeek();
    const QString name =
        weekday >= 1 && weekday <= 7 ? QString::fromUtf8(kWeekdays[weekday - 1]) : QString();
    return name + QStringLiteral(", ") + formatShortDate(date);
}

}  // namespace mirelo::ui::evolution_texts
