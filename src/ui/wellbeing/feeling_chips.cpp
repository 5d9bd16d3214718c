/*
 * Makes one chip for each entry of core::kFeelings and leaves it to a ChoiceGroup to track the
 * chosen one. Chips, group and kFeelings share one order, so an index from one finds its partner
 * in the others; callers see only ids. The chips have no text until setLabels runs.
 */
#include "ui/wellbeing/feeling_chips.h"

#include "core/copy_text.h"
#include "core/feelings.h"
#include "ui/theme/app_assets.h"
#include "ui/wellbeing/feeling_color.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/choice_group.h"
#include "ui/widgets/flow_layout.h"

namespace mirelo::ui {

FeelingChips::FeelingChips(const AppAssets& assets, QWidget* parent)
    : QWidget(parent), group_(new ChoiceGroup(this)) {
    auto* layout = new FlowLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const core::Feeling& feeling : core::kFeelings) {
        const QRgb color = feelingColor(feeling).rgba();
        auto* chip = new Chip(QString(), assets.icon(QString::fromLatin1(feeling.icon), color));
        chip->setSelectable(true);
        chip->setObjectName(QStringLiteral("feeling-") + QLatin1String(feeling.id));
        // The group, the layout and chips_ are filled in the same pass. Leaving a chip out of one
        // of them would shift the indexes and report the wrong feeling.
        group_->addButton(chip);
        layout->addWidget(chip);
        chips_.append(chip);
    }
    connect(group_, &ChoiceGroup::chosen, this, [this](int index) {
        emit chosenChanged(QString::fromLatin1(core::kFeelings.at(index).id));
    });
}

void FeelingChips::setLabels(const core::CopyText& copy) {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        const QString label = copy.t(QString::fromLatin1(core::kFeelings.at(i).labelKey));
        chips_.at(i)->setText(label);
        chips_.at(i)->setAccessibleName(label);
    }
}

void FeelingChips::setChosen(const QString& id) {
    // An id that matches no feeling leaves the current choice as it is.
    if (Chip* chosen = chip(id)) {
        group_->setChosen(static_cast<int>(chips_.indexOf(chosen)));
    }
}

QString FeelingChips::chosen() const {
    const int index = group_->chosenIndex();
    // A negative index means that nothing is chosen and gives an empty id.
    return index < 0 ? QString() : QString::fromLatin1(core::kFeelings.at(index).id);
}

Chip* FeelingChips::chip(const QString& id) const {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        if (id == QLatin1String(core::kFeelings.at(i).id)) {
            return chips_.at(i);
        }
    }
    return nullptr;
}

}  // namespace mirelo::ui
