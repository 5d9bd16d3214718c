/*
 * Shows the first entries of the list it is given, up to kShown, in the order they arrive; the
 * caller has to pass the newest first. Rows are kept between calls and matched to entries by
 * position alone.
 */
#include "ui/wellbeing/recent_check_ins_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/check_in_entry.h"
#include "core/copy_text.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/wellbeing/check_in_row_text.h"
#include "ui/widgets/empty_state_label.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {

// assets_ is kept by reference because rows are made later, in showCheckIns, so the assets must
// outlive the card.
RecentCheckInsCard::RecentCheckInsCard(const AppAssets& assets, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      assets_(assets),
      title_(new SectionTitle()),
      empty_(new EmptyStateLabel(QStringLiteral("noCheckIns"))) {
    setObjectName(QStringLiteral("recentCheckIns"));
    title_->setObjectName(QStringLiteral("recentCheckInsTitle"));
    body()->setSpacing(metrics::spaceXl);
    body()->addWidget(title_);
    body()->addWidget(empty_);
}

void RecentCheckInsCard::showCheckIns(const QList<core::CheckInEntry>& checkIns,
                                      const core::CopyText& copy) {
    title_->setText(copy.t(QStringLiteral("recentCheckIns")));
    empty_->setText(copy.t(QStringLiteral("noHistory")));
    empty_->setVisible(checkIns.isEmpty());

    const auto count = qMin<qsizetype>(checkIns.size(), kShown);
    while (rows_.size() > count) {
        // Deleting a row's widget also takes it out of the layout.
        delete rows_.takeLast();
    }
    while (rows_.size() < count) {
        auto* row = new InfoRow(assets_, QStringLiteral("checklist"), QString(), QString());
        // Named by position: going from 5 rows to 7 adds checkInRow-5 and checkInRow-6.
        row->setObjectName(QStringLiteral("checkInRow-%1").arg(rows_.size()));
        body()->addWidget(row);
        rows_.append(row);
    }
    // Every row is written again, since a new check-in at the front shifts all the others and the
    // language may have changed.
    for (qsizetype i = 0; i < count; ++i) {
        rows_.at(i)->setTitle(checkInRowTitle(checkIns.at(i), copy));
        rows_.at(i)->setBody(checkInRowBody(checkIns.at(i), copy));
    }
}

}  // namespace mirelo::ui
