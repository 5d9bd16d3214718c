#pragma once

#include <QList>

#include "core/evolution_check_in.h"
#include "ui/widgets/app_card.h"

class QLabel;

namespace mirelo::ui {

class CheckInHistoryEntry;

// The period's check-ins, newest first, or a quiet line while there are none. Entries are
// updated in place and made or dropped only when their number changes.
class CheckInHistoryCard : public AppCard {
    Q_OBJECT

  public:
    explicit CheckInHistoryCard(QWidget* parent = nullptr);

    // `checkIns` in ascending date order, as the period gives them.
    void showCheckIns(const QList<core::EvolutionCheckIn>& checkIns);

    QLabel* emptyText() const { return empty_; }
    const QList<CheckInHistoryEntry*>& entries() const { return entries_; }

  private:
    QLabel* empty_;
    QList<CheckInHistoryEntry*> entries_;
};

}  // namespace mirelo::ui
