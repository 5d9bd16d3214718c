/*
 * Builds one chip per range and keeps the chosen range and the chip group in step. A press travels
 * from the group as an index, becomes a range through kRanges and leaves as rangeChosen. A call to
 * setRange goes the other way, from the range to its chip.
 */
#include "ui/progress/range_filter_bar.h"

#include "ui/progress/evolution_texts.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/choice_group.h"
#include "ui/widgets/flow_layout.h"

namespace mirelo::ui {
namespace {

// The order counts twice: the group's index is looked up here, and chip() uses the enum value as a
// position in chips_. The enum values must therefore be 0, 1 and 2 in this order.
constexpr core::EvolutionRange kRanges[] = {core::EvolutionRange::last7Days,
                                            core::EvolutionRange::last30Days,
                                            core::EvolutionRange::currentMonth};

}  // namespace

RangeFilterBar::RangeFilterBar(const AppAssets& assets, QWidget* parent)
    : QWidget(parent), choice_(new ChoiceGroup(this)) {
    setObjectName(QStringLiteral("rangeFilterBar"));
    auto* layout = new FlowLayout(this, metrics::spaceMd, metrics::spaceMd);
    layout->setContentsMargins(0, 0, 0, 0);
    const QIcon check = assets.icon(QStringLiteral("check"), colors::onSecondaryContainer);
    for (core::EvolutionRange range : kRanges) {
        auto* chip = new Chip(evolution_texts::rangeLabel(range));
        chip->setObjectName(QStringLiteral("rangeChip%1").arg(static_cast<int>(range)));
        chip->setSelectable(true);
        chip->setCheckIcon(check);
        chip->setAccessibleName(chip->text());
        layout->addWidget(chip);
        chips_.append(chip);
        choice_->addButton(chip);
    }
    connect(choice_, &ChoiceGroup::chosen, this, [this](int index) {
        range_ = kRanges[index];
        emit rangeChosen(range_);
    });
    // Comes after the loop, since setRange needs the chips to exist.
    setRange(range_);
}

// Emits no rangeChosen of its own; the signal is sent from the group's chosen handler.
void RangeFilterBar::setRange(core::EvolutionRange range) {
    range_ = range;
    choice_->setChosen(static_cast<int>(chips_.indexOf(chip(range))));
}

Chip* RangeFilterBar::chip(core::EvolutionRange range) const {
    return chips_.at(static_cast<int>(range));
}

}  // namespace mirelo::ui
