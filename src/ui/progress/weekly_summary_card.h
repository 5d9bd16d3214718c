#pragma once

#include <QList>

#include "core/weekly_evolution_summary.h"
#include "ui/widgets/app_card.h"

class QLabel;

namespace mirelo::ui {

class AppAssets;

// The automatic summary of the last seven days, whatever period the page shows: its paragraph
// and five label-and-value rows, on a light green card.
class WeeklySummaryCard : public AppCard {
    Q_OBJECT

  public:
    explicit WeeklySummaryCard(const AppAssets& assets, QWidget* parent = nullptr);

    void showSummary(const core::WeeklyEvolutionSummary& summary);

    QLabel* summaryText() const { return text_; }
    // The five values, in the order of their rows.
    const QList<QLabel*>& values() const { return values_; }

  private:
    QLabel* text_;
    QList<QLabel*> values_;
};

}  // namespace mirelo::ui
