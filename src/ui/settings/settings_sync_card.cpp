/*
 * Shows how the clinic link and its upload queue stand, and starts an upload or the removal of the
 * link. refresh derives the texts, visibility and enabled states from AppState; it runs at state
 * changes and also when one of the card's own flags changes what the buttons allow. syncNow and
 * disconnect hand their work to startSaveWithFeedback, whose callbacks move those flags and report
 * the result. disconnect asks first and goes on only after a "yes".
 */
#include "ui/settings/settings_sync_card.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <memory>

#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "ui/app_navigation.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/switch_tile.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The person's "Sync now"; `outcomeKey` receives the text key of what it came to.
QCoro::Task<> syncByRequest(core::AppState& state, std::shared_ptr<QString> outcomeKey) {
    // Read before the upload, because a run changes the queue: afterwards an empty queue could not
    // tell "nothing to send" from "all sent". A run that uploads nothing gives syncUnavailable if
    // items were waiting and syncNoData if none were.
    const bool hadItems = !state.syncQueue().isEmpty();
    // If this throws, the key below is not set and stays empty, so it may be read only after a run
    // that did not fail.
    const bool uploaded = co_await state.syncNowByRequest();
    *outcomeKey = uploaded   ? QStringLiteral("syncCompleted")
                  : hadItems ? QStringLiteral("syncUnavailable")
                             : QStringLiteral("syncNoData");
}

}  // namespace

SettingsSyncCard::SettingsSyncCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      privacy_(new TextLabel()),
      connection_(new InfoRow(scope.assets, QStringLiteral("cloud_off"), {}, {})),
      lastSync_(new InfoRow(scope.assets, QStringLiteral("schedule"), {}, {})),
      pending_(new InfoRow(scope.assets, QStringLiteral("outbox"), {}, {})),
      shareNotes_(new SwitchTile()),
      sync_(new BusyButton(ButtonKind::filled, QString())),
      disconnect_(makeButton(ButtonKind::outlined, QString())) {
    setObjectName(QStringLiteral("settingsSyncCard"));
    title_->setObjectName(QStringLiteral("syncTitle"));
    privacy_->setObjectName(QStringLiteral("syncPrivacy"));
    connection_->setObjectName(QStringLiteral("connectionRow"));
    lastSync_->setObjectName(QStringLiteral("lastSyncRow"));
    pending_->setObjectName(QStringLiteral("pendingRow"));
    shareNotes_->setObjectName(QStringLiteral("shareNotesTile"));
    shareNotes_->control()->setObjectName(QStringLiteral("shareNotesSwitch"));
    sync_->setObjectName(QStringLiteral("syncNowButton"));
    disconnect_->setObjectName(QStringLiteral("disconnectButton"));
    setStyleRole(*privacy_, "mutedBody");
    privacy_->setWordWrap(true);
    sync_->setIdleIcon(
        scope.assets.icon(QStringLiteral("sync"), buttonContentColor(ButtonKind::filled)));
    setButtonIcon(*disconnect_, ButtonKind::outlined, scope.assets, QStringLiteral("link_off"));

    auto* buttons = new QWidget();
    auto* flow = new FlowLayout(buttons, metrics::spaceLg, metrics::spaceLg);
    flow->setContentsMargins(0, 0, 0, 0);
    flow->addWidget(sync_);
    flow->addWidget(disconnect_);

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(title_);
    layout->addWidget(privacy_);
    layout->addWidget(connection_);
    layout->addWidget(lastSync_);
    layout->addWidget(pending_);
    layout->addWidget(shareNotes_);
    layout->addWidget(buttons);

    // The switch does not hold the setting: refresh puts it back to shareFreeTextNotes() whenever
    // the state changes.
    connect(shareNotes_, &SwitchTile::toggled, this, [this](bool on) {
        core::AppState& state = scope_.state;
        startSaveWithFeedback(state, [&state, on] { return state.setShareFreeTextNotes(on); },
                              {.page = this, .where = "setShareFreeTextNotes"});
    });
    connect(sync_, &QPushButton::clicked, this, &SettingsSyncCard::syncNow);
    connect(disconnect_, &QPushButton::clicked, this,
            [this] { core::startDetached(disconnect(), "disconnectClinic"); });
    connect(&scope_.state, &core::AppState::changed, this, &SettingsSyncCard::refresh);
    refresh();
}

// A time that cannot be parsed, as when none is stored, reads as never synced.
QString SettingsSyncCard::lastSyncText() const {
    const core::AppState& state = scope_.state;
    const std::optional<QDateTime> moment = core::parseIsoDateTime(state.clinicLastSyncAt());
    if (!moment.has_value()) {
        return state.copy().t(QStringLiteral("neverSynced"));
    }
    // Converted before formatting so that date and clock agree: a moment of 23:30 UTC reads as
    // 01:30 on the next day where local time is two hours ahead.
    const QDateTime local = moment->toLocalTime();
    return core::formatFullDate(local, state.copy()) + QLatin1Char(' ') + core::formatClock(local);
}

void SettingsSyncCard::refresh() {
    const core::AppState& state = scope_.state;
    const core::CopyText copy = state.copy();
    title_->setText(copy.t(QStringLiteral("syncTitle")));
    privacy_->setText(copy.t(QStringLiteral("syncPrivacy")));

    const bool done = state.clinicSyncEligible() && state.clinicConnectionValid();
    // connectionDone_ starts as false and the constructor gives the row the cloud_off icon, so the
    // two agree before the first refresh. Keep them in step: the icon is replaced only when the
    // flag changes, and showsConnectionDone() reports the flag.
    if (done != connectionDone_) {
        connectionDone_ = done;
        connection_->setIcon(scope_.assets.icon(
            done ? QStringLiteral("cloud_done") : QStringLiteral("cloud_off"), colors::primary));
    }
    // The order matters: an active connection wins, an eligible link that is not active asks for
    // renewal, and what is neither counts as disconnected. The icon above follows its own test,
    // eligible and valid together.
    const char* connectionTitle = state.clinicConnectionActive() ? "syncConnected"
                                  : state.clinicSyncEligible()   ? "syncNeedsRenewal"
                                                                 : "syncDisconnected";
    connection_->setTitle(copy.t(QString::fromLatin1(connectionTitle)));
    connection_->setBody(state.clinicPatientEmail().isEmpty()
                             ? copy.t(QStringLiteral("clinicNotLinked"))
                             : state.clinicPatientEmail());
    lastSync_->setTitle(copy.t(QStringLiteral("lastSync")));
    lastSync_->setBody(lastSyncText());
    pending_->setTitle(copy.t(QStringLiteral("pendingData")));
    pending_->setBody(QString::number(state.syncQueue().size()));

    const bool linked = state.clinicLinked();
    shareNotes_->setVisible(linked);
    shareNotes_->setTexts(copy.t(QStringLiteral("shareFreeTextNotes")),
                          copy.t(QStringLiteral("shareFreeTextNotesBody")));
    shareNotes_->setOn(state.shareFreeTextNotes());

    sync_->setText(copy.t(QStringLiteral("syncNow")));
    sync_->setAccessibleName(sync_->text());
    sync_->setBusy(state.isSyncing());
    // During a run the enabled state is left to what setBusy made of it. Outside one, syncPressed_
    // still holds the button disabled until the whole save has ended, even if isSyncing() is
    // already false.
    if (!state.isSyncing()) {
        sync_->setEnabled(state.clinicSyncEligible() && !syncPressed_);
    }
    disconnect_->setText(copy.t(QStringLiteral("disconnectClinic")));
    disconnect_->setAccessibleName(disconnect_->text());
    disconnect_->setVisible(linked);
    // The link cannot be removed during an upload. asking_ is left out on purpose of this test, as
    // it guards inside disconnect() without disabling the button.
    disconnect_->setEnabled(!state.isSyncing() && !disconnecting_);
}

void SettingsSyncCard::syncNow() {
    if (syncPressed_) {
        return;
    }
    core::AppState& state = scope_.state;
    // Shared because both the upload and the finished callback use it after syncNow has returned.
    auto outcome = std::make_shared<QString>();
    // A failure means the run's outcome was not written to the disk; the queue stays as it is.
    startSaveWithFeedback(state, [&state, outcome] { return syncByRequest(state, outcome); },
                          {.page = this,
                           .where = "syncNow",
                           .showBusy =
                               [this](bool busy) {
                                   // Clearing the flag is not a change of the state, so nothing
                                   // else would call refresh, and the button would stay as
                                   // disabled as the last refresh left it.
                                   syncPressed_ = busy;
                                   if (!busy) {
                                       refresh();
                                   }
                               },
                           .finished =
                               [this, outcome](bool synced) {
                                   // True means that the run was saved, not that anything was
                                   // uploaded: the key can just as well be syncNoData or
                                   // syncUnavailable. The text is looked up now, in the language
                                   // current at the end.
                                   if (synced) {
                                       tellIfShown(this, scope_.state.copy().t(*outcome));
                                   }
                               }});
}

// Two flags cover two stretches: asking_ the open question, disconnecting_ the removal itself.
// Inside this class the name hides QObject::disconnect, which has to be called with its class
// name.
QCoro::Task<> SettingsSyncCard::disconnect() {
    if (asking_ || disconnecting_) {
        co_return;
    }
    asking_ = true;
    // The card may be gone when the answer comes; the check after the wait has to precede any use
    // of a member, asking_ included.
    const QPointer<SettingsSyncCard> self(this);
    core::AppState& state = scope_.state;
    // The button stays enabled while the question is open: the focus comes back to it.
    // Without a way to ask there is no going ahead.
    bool confirmed = false;
    if (scope_.navigation != nullptr) {
        confirmed = co_await scope_.navigation->confirmClinicDisconnect(this);
    }
    if (self == nullptr) {
        co_return;
    }
    asking_ = false;
    if (!confirmed) {
        co_return;
    }
    // The coroutine ends without waiting for the save. The callbacks stay valid because capturing
    // the reference `state` by reference binds to the AppState itself, not to this frame.
    startSaveWithFeedback(state, [&state] { return state.disconnectClinic(); },
                          {.page = this,
                           .where = "disconnectClinic",
                           .showBusy =
                               [this](bool busy) {
                                   // refresh runs at both ends here: at the start to disable the
                                   // button, at the end to enable it again or to hide it once the
                                   // link is gone.
                                   disconnecting_ = busy;
                                   refresh();
                               },
                           .doneKey = QStringLiteral("clinicDisconnected"),
                           // Still linked: the token could not be removed. Otherwise the change did
                           // not reach the disk.
                           .failureText =
                               [&state](const std::exception_ptr&, const core::CopyText& lookup) {
                                   return lookup.t(state.clinicLinked()
                                                       ? QStringLiteral("clinicDisconnectFailed")
                                                       : QStringLiteral("saveFailed"));
                               }});
}

}  // namespace mirelo::ui
