#include "ui/progress/range_filter_bar.h"

#include <QButtonGroup>

#include "ui/app_assets.h"
#include "ui/progress/evolution_texts.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/flow_layout.h"

namespace mirelo::ui {
namespace {

constexpr core::EvolutionRange kRanges[] = {core::EvolutionRange::last7Days,
                                            core::EvolutionRange::last30Days,
                                            core::EvolutionRange::currentMonth};

}  // namespace

RangeFilterBar::RangeFilterBar(const AppAssets& assets, QWidget* parent)
    : QWidget(parent), group_(new QButtonGroup(this)) {
    setObjectName(QStringLiteral("rangeFilterBar"));
    auto* layout = new FlowLayout(this, 8, 8);
    layout->setContentsMargins(0, 0, 0, 0);
    group_->setExclusive(true);
    const QIcon check = assets.icon(QStringLiteral("check"), colors::onSecondaryContainer);
    for (core::EvolutionRange range : kRanges) {
        auto* chip = new Chip(evolution_texts::rangeLabel(range));
        chip->setObjectName(QStringLiteral("rangeChip%1").arg(static_cast<int>(range)));
        chip->setSelectable(true);
        chip->setCheckIcon(check);
        chip->setAccessibleName(chip->text());
        group_->addButton(chip, static_cast<int>(range));
        layout->addWidget(chip);
        chips_.append(chip);
    }
    chip(range_)->setChecked(true);
    // The group keeps a pressed chip selected: pressing the chosen one chooses it again.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        range_ = static_cast<core::EvolutionRange>(id);
        emit rangeChosen(range_);
    });
}

void RangeFilterBar::setRange(core::EvolutionRange range) {
    range_ = range;
    chip(range)->setChecked(true);
}

Chip* RangeFilterBar::chip(core::EvolutionRange range) const {
    return chips_.at(static_cast<int>(range));
}

}  // namespace mirelo::ui
