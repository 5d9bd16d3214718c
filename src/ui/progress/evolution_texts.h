#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/evolution_range.h"

// The progress screen speaks Portuguese in every language; only the labels inside the records
// follow the chosen one.
namespace mirelo::ui::evolution_texts {

// "Últimos 7 dias" and the other two, in the order the ranges are offered.
QString rangeLabel(core::EvolutionRange range);
// "Sem dados", or a word and the value with one decimal and a point: "Média (2.3/3)".
QString averageLabel(std::optional<double> average);
// What a screen reader says for averageLabel: "Média, 2.3 de 3" (no slash to read aloud).
QString spokenAverage(std::optional<double> average);
// "Sem dados suficientes", or the texts joined with ", ".
QString listLabel(const QStringList& texts);
// Day and month, two digits each: "03/06".
QString formatShortDate(const QDateTime& date);
// "terça-feira, 04/03".
QString weekdayAndDate(const QDateTime& date);

}  // namespace mirelo::ui::evolution_texts
