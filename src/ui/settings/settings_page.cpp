/*
 * Makes the cards of the settings tab from one shared scope and hands them to the base page in
 * their order, language first and about last. The reminders card is made only when the scope
 * carries a reminders object.
 */
#include "ui/settings/settings_page.h"

#include "core/app_state.h"
#include "ui/app_scope.h"
#include "ui/settings/settings_about_card.h"
#include "ui/settings/settings_data_card.h"
#include "ui/settings/settings_language_card.h"
#include "ui/settings/settings_profile_card.h"
#include "ui/settings/settings_reminders_card.h"
#include "ui/settings/settings_routine_card.h"
#include "ui/settings/settings_sync_card.h"
#include "ui/settings/settings_tools_card.h"

namespace mirelo::ui {

SettingsPage::SettingsPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent),
      language_(new SettingsLanguageCard(scope)),
      reminders_(scope.reminders != nullptr ? new SettingsRemindersCard(scope, *scope.reminders)
                                            : nullptr),
      tools_(new SettingsToolsCard(scope)),
      sync_(new SettingsSyncCard(scope)),
      profile_(new SettingsProfileCard(scope)),
      routine_(new SettingsRoutineCard(scope)),
      data_(new SettingsDataCard(scope)),
      about_(new SettingsAboutCard(scope)) {
    setObjectName(QStringLiteral("settingsPage"));
    addPart(language_);
    // Without reminders the pointer stays null, remindersCard() returns null to its callers, and
    // the tools card comes straight after the language card.
    if (reminders_ != nullptr) {
        addPart(reminders_);
    }
    addPart(tools_);
    addPart(sync_);
    addPart(profile_);
    addPart(routine_);
    addPart(data_);
    addPart(about_);
}

}  // namespace mirelo::ui
