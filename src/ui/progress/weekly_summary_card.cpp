/*
 * Lays out a title, a paragraph and five labelled rows once, then only replaces their texts when a
 * summary arrives. The rows are tied together by position: kRowLabels, values_ and the two arrays
 * in showSummary use the same index. Averages have separate written and spoken forms, while the
 * other rows use one text for both.
 */
#include "ui/progress/weekly_summary_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/progress/evolution_texts.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// A new or moved row needs the same change in both arrays of showSummary, which are read at these
// positions.
constexpr const char* kRowLabels[] = {"Média de energia", "Média de sono",
                                      "Tarefas mais concluídas", "Tarefas menos concluídas",
                                      "Foco sugerido"};

// Gives the paragraph, the row labels and the values the same behaviour: they wrap, and their text
// can be selected with the mouse. The role decides only the style.
QLabel* wrappingLabel(const char* role) {
    auto* label = new TextLabel();
    setStyleRole(*label, role);
    // Task names are the person's own text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

WeeklySummaryCard::WeeklySummaryCard(const AppAssets& assets, QWidget* parent)
    : AppCard(nullptr, {}, parent), text_(wrappingLabel("body")) {
    setObjectName(QStringLiteral("weeklySummaryCard"));
    setStyleRole(*surface(), "summaryCard");

    auto* titleRow = new QHBoxLayout();
    titleRow->setSpacing(metrics::spaceMdLg);
    titleRow->addWidget(new IconView(assets.icon(QStringLiteral("star_shine"), colors::primary),
                                     metrics::iconSize));
    auto* title = new TextLabel(QStringLiteral("Resumo semanal automático"));
    title->setObjectName(QStringLiteral("summaryTitle"));
    setStyleRole(*title, "cardTitle");
    title->setWordWrap(true);
    // The stretch gives the title the width left beside the icon, so a long title wraps within it.
    titleRow->addWidget(title, 1);
    body()->addLayout(titleRow);

    text_->setObjectName(QStringLiteral("summaryText"));
    body()->addWidget(text_);

    for (const char* rowLabel : kRowLabels) {
        auto* row = new QVBoxLayout();
        row->setSpacing(metrics::space2xs);
        QLabel* label = wrappingLabel("summaryLabel");
        label->setText(QString::fromUtf8(rowLabel));
        QLabel* value = wrappingLabel("body");
        // The size is read before the value is appended below, so the names run from summaryValue0
        // to summaryValue4.
        value->setObjectName(QStringLiteral("summaryValue%1").arg(values_.size()));
        // Found by name until a summary says what it holds.
        value->setAccessibleName(label->text());
        row->addWidget(label);
        row->addWidget(value);
        body()->addLayout(row);
        values_.append(value);
    }
}

void WeeklySummaryCard::showSummary(const core::WeeklyEvolutionSummary& summary) {
    text_->setText(summary.summaryText);
    const QString shown[] = {evolution_texts::averageLabel(summary.averageEnergy),
                             evolution_texts::averageLabel(summary.averageSleep),
                             evolution_texts::listLabel(summary.mostCompletedTasks),
                             evolution_texts::listLabel(summary.leastCompletedTasks),
                             summary.suggestedFocus};
    // Only the averages differ from the written text, to drop the slash. The last three entries
    // reuse shown, so that array has to be filled first.
    const QString spoken[] = {evolution_texts::spokenAverage(summary.averageEnergy),
                              evolution_texts::spokenAverage(summary.averageSleep), shown[2],
                              shown[3], shown[4]};
    for (qsizetype i = 0; i < values_.size(); ++i) {
        // A missing sleep average shows "Sem dados" here and is announced as "Média de sono: Sem
        // dados".
        values_.at(i)->setText(shown[i]);
        // Each value read with what it measures: "Média de energia: Média, 1.6 de 3".
        values_.at(i)->setAccessibleName(QString::fromUtf8(kRowLabels[i]) + QStringLiteral(": ") +
                                         spoken[i]);
    }
}

}  // namespace mirelo::ui
