/*
 * Pins the Portuguese strings shown for progress: the label of an average out of 3, a joined list
 * and short dates. Whole strings are compared, so a change in rounding, thresholds or wording
 * fails here.
 */
#include <gtest/gtest.h>

#include <QLocale>

#include "ui/progress/evolution_texts.h"

namespace mirelo::ui {
namespace {

TEST(EvolutionTextsTest, AveragesReadAsAWordAndOneDecimalWithAPointInEveryLanguage) {
    // A language with a decimal comma must not reach the label.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::French));
    // 1.49 is still "Baixa" although it prints as 1.5, so the word is chosen from the raw average
    // and not from the rounded one. 2.25 fixes the tie, which rounds up to 2.3.
    const struct {
        std::optional<double> average;
        const char* label;
    } cases[] = {
        {std::nullopt, "Sem dados"}, {1.0, "Baixa (1.0/3)"},     {1.49, "Baixa (1.5/3)"},
        {1.5, "Média (1.5/3)"},      {7.0 / 3, "Média (2.3/3)"}, {2.25, "Média (2.3/3)"},
        {2.5, "Alta (2.5/3)"},       {3.0, "Alta (3.0/3)"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        EXPECT_EQ(evolution_texts::averageLabel(testCase.average),
                  QString::fromUtf8(testCase.label));
    }
    // The default locale is shared by the whole process, so later tests would otherwise run in
    // French.
    QLocale::setDefault(before);
}

TEST(EvolutionTextsTest, ListsAndDates) {
    EXPECT_EQ(evolution_texts::listLabel({}), QStringLiteral("Sem dados suficientes"));
    EXPECT_EQ(evolution_texts::listLabel({QStringLiteral("Yoga"), QStringLiteral("art")}),
              QStringLiteral("Yoga, art"));
    const QDateTime sunday(QDate(2025, 3, 2), QTime(23, 59));
    EXPECT_EQ(evolution_texts::formatShortDate(sunday), QStringLiteral("02/03"));
    EXPECT_EQ(evolution_texts::weekdayAndDate(sunday), QStringLiteral("domingo, 02/03"));
    EXPECT_EQ(evolution_texts::weekdayAndDate(QDateTime(QDate(2025, 12, 27), QTime(8, 0))),
              QStringLiteral("sábado, 27/12"));
}

}  // namespace
}  // namespace mirelo::ui
