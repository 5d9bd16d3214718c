/*
 * Fills a card with one wide button that opens the tools screen, and looks its label up again
 * whenever the state changes.
 */
#include "ui/settings/settings_tools_card.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/app_navigation.h"
#include "ui/widgets/app_button.h"

namespace mirelo::ui {

SettingsToolsCard::SettingsToolsCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      button_(makeButton(ButtonKind::filled, QString())) {
    setObjectName(QStringLiteral("settingsToolsCard"));
    button_->setObjectName(QStringLiteral("openToolsButton"));
    setButtonIcon(*button_, ButtonKind::filled, scope.assets, QStringLiteral("build"));
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    body()->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, [this] {
        // Without a navigation in the scope, a click does nothing.
        if (scope_.navigation != nullptr) {
            scope_.navigation->openTools(this);
        }
    });
    connect(&scope_.state, &core::AppState::changed, this, &SettingsToolsCard::refresh);
    // The button is made with an empty text and the signal reports only later changes, so the
    // first label is set here.
    refresh();
}

void SettingsToolsCard::refresh() {
    button_->setText(scope_.state.copy().t(QStringLiteral("openTools")));
}

}  // namespace mirelo::ui
