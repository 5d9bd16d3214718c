#pragma once

#include "ui/widgets/app_page.h"

namespace mirelo::ui {

class SettingsAboutCard;
class SettingsDataCard;
class SettingsLanguageCard;
class SettingsProfileCard;
class SettingsRemindersCard;
class SettingsRoutineCard;
class SettingsSyncCard;
class SettingsToolsCard;
struct AppScope;

// The Settings tab: the language, the reminders, the way to the tools screen, the uploads to the
// clinic, the local profile, the routine's tasks, the copies of the data and what the app is (its
// version and data folder), one card each. Every card follows the state itself.
class SettingsPage : public AppPage {
    Q_OBJECT

  public:
    explicit SettingsPage(const AppScope& scope, QWidget* parent = nullptr);

    SettingsLanguageCard* languageCard() const { return language_; }
    // None where the app runs without reminders.
    SettingsRemindersCard* remindersCard() const { return reminders_; }
    SettingsToolsCard* toolsCard() const { return tools_; }
    SettingsSyncCard* syncCard() const { return sync_; }
    SettingsProfileCard* profileCard() const { return profile_; }
    SettingsRoutineCard* routineCard() const { return routine_; }
    SettingsDataCard* dataCard() const { return data_; }
    SettingsAboutCard* aboutCard() const { return about_; }

  private:
    SettingsLanguageCard* language_;
    SettingsRemindersCard* reminders_;
    SettingsToolsCard* tools_;
    SettingsSyncCard* sync_;
    SettingsProfileCard* profile_;
    SettingsRoutineCard* routine_;
    SettingsDataCard* data_;
    SettingsAboutCard* about_;
};

}  // namespace mirelo::ui
