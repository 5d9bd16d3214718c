/*
 * Shows the reminder settings as switches and a choice of lead time, and applies each change at
 * once, with no save button. Every control goes through one helper that calls the setter, reports
 * a thrown failure and refreshes, so the card ends up showing what the reminders object holds and
 * not merely what was pressed. The same refresh runs when the reminders or the app state change,
 * which also brings the texts into the current language.
 */
#include "ui/settings/settings_reminders_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/reminders/reminders.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/segment_button.h"
#include "ui/widgets/segmented_choice.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/switch_tile.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

SettingsRemindersCard::SettingsRemindersCard(const AppScope& scope, Reminders& reminders,
                                             QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      reminders_(reminders),
      title_(new SectionTitle()),
      intro_(new TextLabel()),
      enabled_(new SwitchTile()),
      lead_(new SegmentedChoice(scope.assets)),
      unavailable_(new NoticeBox(scope.assets, QStringLiteral("notifications_off"), {}, {})),
      background_(new SwitchTile()),
      autostart_(new SwitchTile()) {
    setObjectName(QStringLiteral("settingsRemindersCard"));
    title_->setObjectName(QStringLiteral("remindersTitle"));
    intro_->setObjectName(QStringLiteral("remindersIntro"));
    enabled_->setObjectName(QStringLiteral("remindersTile"));
    enabled_->control()->setObjectName(QStringLiteral("remindersSwitch"));
    lead_->setObjectName(QStringLiteral("remindersLeadChoice"));
    unavailable_->setObjectName(QStringLiteral("remindersUnavailableNotice"));
    background_->setObjectName(QStringLiteral("backgroundTile"));
    background_->control()->setObjectName(QStringLiteral("backgroundSwitch"));
    autostart_->setObjectName(QStringLiteral("autostartTile"));
    autostart_->control()->setObjectName(QStringLiteral("autostartSwitch"));
    setStyleRole(*intro_, "body");
    intro_->setWordWrap(true);

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceLg);
    layout->addWidget(title_);
    layout->addWidget(intro_);
    layout->addWidget(enabled_);
    layout->addWidget(lead_);
    layout->addWidget(unavailable_);
    layout->addWidget(background_);
    layout->addWidget(autostart_);

    // The setters may throw, so each control hands its call to change() instead of making it
    // directly.
    connect(enabled_, &SwitchTile::toggled, this,
            [this](bool on) { change([this, on] { reminders_.setEnabled(on); }); });
    // The choice carries the minutes as decimal text, the form refresh gives its options: "10"
    // comes back as 10.
    connect(lead_, &SegmentedChoice::selectionChanged, this, [this](const QString& value) {
        change([this, value] { reminders_.setMinutesBefore(value.toInt()); });
    });
    connect(background_, &SwitchTile::toggled, this,
            [this](bool on) { change([this, on] { reminders_.setKeepRunningInBackground(on); }); });
    connect(autostart_, &SwitchTile::toggled, this,
            [this](bool on) { change([this, on] { reminders_.setStartWithComputer(on); }); });
    connect(&reminders_, &Reminders::changed, this, &SettingsRemindersCard::refresh);
    connect(&scope_.state, &core::AppState::changed, this, &SettingsRemindersCard::refresh);
    refresh();

    // The segments are made by the first refresh, after the switches below them: Tab follows
    // the card from top to bottom all the same.
    QWidget* previous = enabled_->control();
    // Each call places the second widget right after the first, so the chain runs from the
    // reminders switch through the segments to the background and autostart switches. With no
    // segments, the background switch would follow the first switch directly.
    for (QWidget* segment : lead_->segments()) {
        setTabOrder(previous, segment);
        previous = segment;
    }
    setTabOrder(previous, background_->control());
    setTabOrder(background_->control(), autostart_->control());
}

// Runs the setter before returning. An exception derived from std::exception is logged and shown
// as a snack, and goes no further; one of another type would pass through.
void SettingsRemindersCard::change(const std::function<void()>& apply) {
    try {
        apply();
    } catch (const std::exception& error) {
        qWarning("The reminder settings were not saved: %s", error.what());
        showAppSnack(this, scope_.state.copy().t(QStringLiteral("remindersSaveFailed")));
    }
    // Needed after a failure too: the pressed control already shows the new value and has to go
    // back to the one in force.
    refresh();
}

// Writes from the settings to the controls and never the other way, so it can run at any time
// after construction without changing a setting.
void SettingsRemindersCard::refresh() {
    const core::CopyText copy = scope_.state.copy();
    const core::ReminderSettings& settings = reminders_.settings();
    // Until the settings have been read, nothing here may be changed over them.
    setEnabled(reminders_.isStarted());

    title_->setText(copy.t(QStringLiteral("remindersTitle")));
    intro_->setText(copy.t(QStringLiteral("remindersIntro")));
    enabled_->setTexts(copy.t(QStringLiteral("remindersSwitch")),
                       copy.t(QStringLiteral("remindersSwitchBody")));
    enabled_->setOn(settings.enabled);

    QList<ChoiceOption> options;
    // The number's text identifies the option and the label is what the person reads: 0 gets the
    // "at time" text, any other number is put into the "before" text as its minutes.
    for (const int minutes : core::ReminderSettings::kLeadChoices) {
        options.append({QString::number(minutes),
                        minutes == 0 ? copy.t(QStringLiteral("remindersAtTime"))
                                     : copy.t(QStringLiteral("remindersBefore"),
                                              {{QStringLiteral("minutes"), minutes}})});
    }
    lead_->setLabel(copy.t(QStringLiteral("remindersWhen")));
    lead_->setOptions(options, QString::number(settings.minutesBefore));
    // How long before only means something once reminders are on.
    lead_->setVisible(settings.enabled);

    unavailable_->row()->setTitle(copy.t(QStringLiteral("remindersTitle")));
    unavailable_->row()->setBody(copy.t(QStringLiteral("remindersUnavailable")));
    // Shown only while reminders are on and notifications are reported as unavailable; any other
    // availability keeps it hidden.
    unavailable_->setVisible(settings.enabled && reminders_.notifications() ==
                                                     ReminderNotifier::Availability::unavailable);

    // Before the reminders have started, a tray is assumed, so the "no tray" text does not appear
    // too early; the whole card is disabled until then anyway.
    const bool tray = !reminders_.isStarted() || reminders_.backgroundAvailable();
    background_->setTexts(copy.t(QStringLiteral("remindersBackground")),
                          copy.t(tray ? QStringLiteral("remindersBackgroundBody")
                                      : QStringLiteral("remindersBackgroundNoTray")));
    // Without a tray the switch shows off and cannot be pressed, even if the setting is on. The
    // setting itself is left alone, so the switch shows on again in a later refresh that finds a
    // tray.
    background_->setOn(settings.keepRunningInBackground && tray);
    background_->setEnabled(tray);

    autostart_->setTexts(copy.t(QStringLiteral("remindersAutostart")),
                         copy.t(QStringLiteral("remindersAutostartBody")));
    autostart_->setOn(settings.startWithComputer);
}

}  // namespace mirelo::ui
