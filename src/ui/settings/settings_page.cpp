#include "ui/settings/settings_page.h"

#include "core/app_state.h"
#include "ui/app_scope.h"
#include "ui/settings/settings_tools_card.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {

SettingsPage::SettingsPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent),
      state_(scope.state),
      title_(new SectionTitle()),
      tools_(new SettingsToolsCard(scope)) {
    setObjectName(QStringLiteral("settingsPage"));
    title_->setObjectName(QStringLiteral("pageTitle"));
    addPart(title_);
    addPart(tools_);
    connect(&state_, &core::AppState::changed, this, &SettingsPage::refresh);
    refresh();
}

void SettingsPage::refresh() {
    title_->setText(state_.copy().t(QStringLiteral("navSettings")));
}

}  // namespace mirelo::ui
