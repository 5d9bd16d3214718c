#pragma once

#include <QList>

#include "core/routine_progress_record.h"
#include "ui/progress/chart_data.h"
#include "ui/widgets/app_card.h"

namespace mirelo::ui {

class BarChartView;
class ChartSlot;

// The daily share of completed tasks over the period, one bar a day, or the quiet line while the
// period holds no day.
class CompletionChartCard : public AppCard {
    Q_OBJECT

  public:
    static constexpr int kChartHeight = 190;

    explicit CompletionChartCard(QWidget* parent = nullptr);

    // `records` in ascending date order.
    void showProgress(const QList<core::RoutineProgressRecord>& records);

    ChartSlot* slot() const { return slot_; }
    const BarChartData& shownData() const { return shown_; }

  private:
    ChartSlot* slot_;
    BarChartView* chart_ = nullptr;
    BarChartData shown_;
};

}  // namespace mirelo::ui
