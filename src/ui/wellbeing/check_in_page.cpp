#include "ui/wellbeing/check_in_page.h"

#include <QPointer>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "ui/wellbeing/check_in_form.h"
#include "ui/wellbeing/recent_check_ins_card.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {

CheckInPage::CheckInPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent),
      scope_(scope),
      form_(new CheckInForm(scope.assets)),
      recent_(new RecentCheckInsCard(scope.assets)) {
    setObjectName(QStringLiteral("checkInPage"));
    addPart(form_);
    addPart(recent_);
    connect(form_, &CheckInForm::saveRequested, this,
            [this] { core::startDetached(save(), "saveCheckIn"); });
    connect(&scope_.state, &core::AppState::changed, this, &CheckInPage::refresh);
    refresh();
}

void CheckInPage::refresh() {
    const core::CopyText copy = scope_.state.copy();
    form_->setTexts(copy);
    recent_->showCheckIns(scope_.state.checkIns(), copy);
}

QCoro::Task<> CheckInPage::save() {
    if (saving_) {
        co_return;
    }
    saving_ = true;
    form_->setSaving(true);
    const QPointer<CheckInPage> self(this);
    core::AppState& state = scope_.state;

    const qint64 micros = state.clock().nowMicros();
    const CheckInChoices& choices = form_->choices();
    const QString note = form_->noteText();
    core::CheckInEntry entry;
    entry.id = QString::number(micros);
    entry.createdAt = core::localTimestamp(micros);
    entry.moodId = choices.moodId;
    entry.energy = choices.energy;
    entry.stress = choices.stress;
    entry.sleep = choices.sleep;
    entry.note = note.trimmed();
    entry.syncStatus = core::SyncStatus::synced;

    bool saved = false;
    try {
        co_await state.saveCheckIn(entry);
        saved = true;
    } catch (...) {
        // The check-in stays in memory until the next save that succeeds; the note stays too.
    }
    if (self == nullptr) {
        co_return;
    }
    saving_ = false;
    form_->setSaving(false);
    const core::CopyText copy = state.copy();
    if (!saved) {
        showAppSnack(this, copy.t(QStringLiteral("saveFailed")));
        co_return;
    }
    // A note changed while the save ran was not saved: it stays.
    if (form_->noteText() == note) {
        form_->clearNote();
    }
    showAppSnack(this, copy.t(QStringLiteral("checkInSaved")));
}

}  // namespace mirelo::ui
