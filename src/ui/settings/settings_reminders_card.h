#pragma once

#include <functional>

#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QLabel;

namespace mirelo::ui {

class NoticeBox;
class Reminders;
class SectionTitle;
class SegmentedChoice;
class SwitchTile;

// The reminders card: on or off, how long before a task, the notice when the desktop shows no
// notifications, keeping the app in the background and starting it with the computer.
class SettingsRemindersCard : public AppCard {
    Q_OBJECT

  public:
    SettingsRemindersCard(const AppScope& scope, Reminders& reminders, QWidget* parent = nullptr);

    SwitchTile* enabledTile() const { return enabled_; }
    SegmentedChoice* leadChoice() const { return lead_; }
    NoticeBox* unavailableNotice() const { return unavailable_; }
    SwitchTile* backgroundTile() const { return background_; }
    SwitchTile* autostartTile() const { return autostart_; }

  private:
    void refresh();
    // Applies one change; when it cannot be saved the person is told and the card shows the
    // choices as they still are.
    void change(const std::function<void()>& apply);

    AppScope scope_;
    Reminders& reminders_;
    SectionTitle* title_;
    QLabel* intro_;
    SwitchTile* enabled_;
    SegmentedChoice* lead_;
    NoticeBox* unavailable_;
    SwitchTile* background_;
    SwitchTile* autostart_;
};

}  // namespace mirelo::ui
