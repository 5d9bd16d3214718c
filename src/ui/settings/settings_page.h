#pragma once

#include "ui/widgets/app_page.h"

namespace mirelo::ui {

class SectionTitle;
class SettingsToolsCard;
struct AppScope;

// The Settings tab: for now its title and the card that opens the tools screen.
class SettingsPage : public AppPage {
    Q_OBJECT

  public:
    explicit SettingsPage(const AppScope& scope, QWidget* parent = nullptr);

    SettingsToolsCard* toolsCard() const { return tools_; }

  private:
    void refresh();

    core::AppState& state_;
    SectionTitle* title_;
    SettingsToolsCard* tools_;
};

}  // namespace mirelo::ui
