/*
 * Lays out an icon badge beside a value with its label underneath. The icon and its colour are set
 * once, when the tile is built; setTexts() later replaces the value, the label and the accessible
 * name.
 */
#include "ui/routine/stat_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/text_label.h"
#include "ui/widgets/tinted_icon_badge.h"

namespace mirelo::ui {
namespace {

constexpr int kBadgeDiameter = 48;

}  // namespace

StatTile::StatTile(const AppAssets& assets, const StatItem& item, QWidget* parent)
    : QFrame(parent), value_(new TextLabel(this)), label_(new TextLabel(this)) {
    setStyleRole(*this, "card");
    setStyleRole(*value_, "statValue");
    setStyleRole(*label_, "statLabel");
    value_->setObjectName(QStringLiteral("statValue"));
    label_->setObjectName(QStringLiteral("statLabel"));
    // Plain text keeps Qt from reading markup into a value or label that contains a "<".
    value_->setTextFormat(Qt::PlainText);
    label_->setTextFormat(Qt::PlainText);
    label_->setWordWrap(true);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(metrics::space2xs);
    // The equal stretches above and below keep the two texts centred when the row is taller than
    // they are.
    texts->addStretch(1);
    texts->addWidget(value_);
    texts->addWidget(label_);
    texts->addStretch(1);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(metrics::spaceXl, metrics::spaceLg, metrics::spaceXl, metrics::spaceLg);
    row->setSpacing(metrics::spaceXl);
    row->addWidget(
        new TintedIconBadge(assets.icon(item.iconName, item.color), themeColor(item.color),
                            kBadgeDiameter, metrics::iconSize, this),
        0, Qt::AlignVCenter);
    row->addLayout(texts, 1);
    setTexts(item);
}

void StatTile::setTexts(const StatItem& item) {
    value_->setText(item.value);
    label_->setText(item.label);
    // Set together with the texts so that a screen reader does not hear an old figure; "5" and
    // "Done" give "5 Done".
    setAccessibleName(item.value + QLatin1Char(' ') + item.label);
}

}  // namespace mirelo::ui
