/*
 * Turns the period's records into bar chart data, keeps that data for shownData and has the slot
 * draw it or show its message.
 */
#include "ui/progress/completion_chart_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/progress/chart_slot.h"
#include "ui/progress/evolution_chart_data.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

QString cardTitle() {
    return QStringLiteral("Percentagem de tarefas concluídas");
}

}  // namespace

CompletionChartCard::CompletionChartCard(QWidget* parent)
    : AppCard(nullptr, {}, parent), slot_(new ChartSlot(kChartHeight)) {
    setObjectName(QStringLiteral("completionChartCard"));
    auto* title = new TextLabel(cardTitle());
    title->setObjectName(QStringLiteral("chartTitle"));
    setStyleRole(*title, "cardTitle");
    title->setWordWrap(true);
    slot_->setAccessibleName(cardTitle());
    body()->addWidget(title);
    body()->addWidget(slot_);
}

void CompletionChartCard::showProgress(const QList<core::RoutineProgressRecord>& records) {
    shown_ = completionChartData(records);
    // chart_ is passed by reference: it stays null until the first period with records, when the
    // slot makes the chart with createBarChart and stores it here. Later calls refill that same
    // chart, and an empty period leaves it in place behind the message.
    slot_->draw(chart_, &ChartFactory::createBarChart, shown_, !records.isEmpty(), cardTitle());
}

}  // namespace mirelo::ui
