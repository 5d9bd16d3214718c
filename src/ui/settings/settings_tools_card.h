#pragma once

#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QPushButton;

namespace mirelo::ui {

// The settings card that opens the tools screen.
class SettingsToolsCard : public AppCard {
    Q_OBJECT

  public:
    explicit SettingsToolsCard(const AppScope& scope, QWidget* parent = nullptr);

    QPushButton* button() const { return button_; }

  private:
    void refresh();

    AppScope scope_;
    QPushButton* button_;
};

}  // namespace mirelo::ui
