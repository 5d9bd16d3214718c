/*
 * Keeps a message label and at most one chart in a stack, and fixes its own height to suit
 * whichever is current. It starts with the empty message, and a chart stays in the stack behind a
 * message, ready to be shown again.
 */
#include "ui/progress/chart_slot.h"

#include <QLabel>
#include <QStackedLayout>

#include "ui/widgets/empty_state_label.h"

namespace mirelo::ui {

ChartSlot::ChartSlot(int chartHeight, QWidget* parent)
    : QWidget(parent),
      chartHeight_(chartHeight),
      stack_(new QStackedLayout(this)),
      empty_(new EmptyStateLabel(QStringLiteral("chartEmptyText"))) {
    empty_->setAlignment(Qt::AlignCenter);
    stack_->addWidget(empty_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    showEmpty();
}

void ChartSlot::showEmpty() {
    empty_->setText(QStringLiteral("Sem dados neste período."));
    stack_->setCurrentWidget(empty_);
    setFixedHeight(kEmptyHeight);
}

void ChartSlot::showUnavailable() {
    empty_->setText(QStringLiteral("Não foi possível mostrar o gráfico."));
    stack_->setCurrentWidget(empty_);
    setFixedHeight(kEmptyHeight);
}

void ChartSlot::showChart(QWidget* chart) {
    // A different chart replaces the earlier one, which is destroyed; the same chart is only
    // brought to the front, so redrawing does not add it twice.
    if (chart_ != chart) {
        delete chart_;
        chart_ = chart;
        stack_->addWidget(chart_);
    }
    stack_->setCurrentWidget(chart_);
    setFixedHeight(chartHeight_);
}

bool ChartSlot::showsChart() const {
    return chart_ != nullptr && stack_->currentWidget() == chart_;
}

}  // namespace mirelo::ui
