/*
 * Shows check-ins as a column of reusable entry widgets under a title. showCheckIns first brings
 * the number of widgets in line with the number of check-ins, then refills them all in reverse
 * order.
 */
#include "ui/progress/check_in_history_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/progress/check_in_history_entry.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/empty_state_label.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

CheckInHistoryCard::CheckInHistoryCard(QWidget* parent)
    : AppCard(nullptr, {}, parent),
      empty_(new EmptyStateLabel(QStringLiteral("noCheckInsText"),
                                 QStringLiteral("Sem check-ins neste período."))) {
    setObjectName(QStringLiteral("checkInHistoryCard"));
    auto* title = new TextLabel(QStringLiteral("Histórico de check-ins"));
    title->setObjectName(QStringLiteral("historyTitle"));
    setStyleRole(*title, "cardTitle");
    title->setWordWrap(true);
    body()->setSpacing(metrics::spaceXl);
    body()->addWidget(title);
    body()->addWidget(empty_);
}

void CheckInHistoryCard::showCheckIns(const QList<core::EvolutionCheckIn>& checkIns) {
    empty_->setVisible(checkIns.isEmpty());
    // Surplus entries go from the end, and deleting a widget also removes it from its layout. At
    // most one of the two loops runs in a call.
    while (entries_.size() > checkIns.size()) {
        delete entries_.takeLast();
    }
    while (entries_.size() < checkIns.size()) {
        auto* entry = new CheckInHistoryEntry();
        // The size is read before the append, so the number in the name equals the entry's index.
        entry->setObjectName(QStringLiteral("historyEntry%1").arg(entries_.size()));
        body()->addWidget(entry);
        entries_.append(entry);
    }
    // Newest first; the period is in ascending order, equal dates kept as they came.
    for (qsizetype i = 0; i < checkIns.size(); ++i) {
        // With three check-ins, entry 0 takes index 2 and entry 2 takes index 0. The sizes are
        // equal by now, so both lookups stay in range.
        entries_.at(i)->showCheckIn(checkIns.at(checkIns.size() - 1 - i));
    }
}

}  // namespace mirelo::ui
