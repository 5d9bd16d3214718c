#pragma once

#include <QList>

#include "ui/widgets/app_card.h"

class QLabel;

namespace mirelo::core {
class CopyText;
struct CheckInEntry;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class InfoRow;
class SectionTitle;

// The newest seven check-ins, one row each, or a quiet line while there are none. Rows are
// updated in place and made or dropped only when their number changes.
class RecentCheckInsCard : public AppCard {
    Q_OBJECT

  public:
    static constexpr int kShown = 7;

    explicit RecentCheckInsCard(const AppAssets& assets, QWidget* parent = nullptr);

    void showCheckIns(const QList<core::CheckInEntry>& checkIns, const core::CopyText& copy);
    const QList<InfoRow*>& rows() const { return rows_; }
    QLabel* emptyText() const { return empty_; }

  private:
    const AppAssets& assets_;
    SectionTitle* title_;
    QLabel* empty_;
    QList<InfoRow*> rows_;
};

}  // namespace mirelo::ui
