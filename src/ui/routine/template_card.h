#pragma once

#include <QWidget>

#include "ui/widgets/app_card.h"

class QPushButton;

namespace mirelo::core {
struct RoutineTemplate;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;

// One ready-made routine: its title and description, three chips (for whom, how long, what it
// aims at), the suggested tasks with their times, and the button that uses it.
class TemplateCard : public AppCard {
    Q_OBJECT

  public:
    static constexpr int kChipMaxWidth = 300;

    TemplateCard(const core::RoutineTemplate& routineTemplate, const AppAssets& assets,
                 QWidget* parent = nullptr);

    const core::RoutineTemplate& routineTemplate() const { return template_; }
    QPushButton* useButton() const { return use_; }

  signals:
    void useRequested();

  private:
    const core::RoutineTemplate& template_;
    QPushButton* use_;
};

}  // namespace mirelo::ui
