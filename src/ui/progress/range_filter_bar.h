#pragma once

#include <QList>
#include <QWidget>

#include "core/evolution_range.h"

namespace mirelo::ui {

class AppAssets;
class Chip;
class ChoiceGroup;

// The three periods as chips in a row that wraps; exactly one is selected at any time, and
// pressing one, selected or not, chooses it.
class RangeFilterBar : public QWidget {
    Q_OBJECT

  public:
    explicit RangeFilterBar(const AppAssets& assets, QWidget* parent = nullptr);

    void setRange(core::EvolutionRange range);
    core::EvolutionRange range() const { return range_; }
    Chip* chip(core::EvolutionRange range) const;

  signals:
    void rangeChosen(core::EvolutionRange range);

  private:
    core::EvolutionRange range_ = core::EvolutionRange::last7Days;
    QList<Chip*> chips_;
    ChoiceGroup* choice_;
};

}  // namespace mirelo::ui
