#include "ui/progress/range_filter_bar.h"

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

RangeFilterBar::RangeFilterBar(const AppAssets& assets, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rangeFilterBar"));
    auto* layout = new FlowLayout(this, 8, 8);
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
        // Pressing the chosen chip chooses it again rather than leaving none chosen. Each chip
        // is a stop of its own for Tab, which an exclusive button group would not allow.
        connect(chip, &Chip::clicked, this, [this, range] {
            setRange(range);
            emit rangeChosen(range);
        });
    }
    setRange(range_);
}

void RangeFilterBar::setRange(core::EvolutionRange range) {
    range_ = range;
    for (core::EvolutionRange each : kRanges) {
        chip(each)->setChecked(each == range);
    }
}

Chip* RangeFilterBar::chip(core::EvolutionRange range) const {
    return chips_.at(static_cast<int>(range));
}

}  // namespace mirelo::ui
