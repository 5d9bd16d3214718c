/*
 * Joins the check-in form and the list of recent check-ins to the app state. Each change of the
 * state refreshes both cards, while the form's save request makes an entry from the current
 * answers and starts the save. The entry and the note are copied before the save starts, so edits
 * made while it runs do not alter what is stored.
 */
#include "ui/wellbeing/check_in_page.h"

#include "core/app_state.h"
#include "core/clock.h"
#include "core/date_keys.h"
#include "ui/save_with_feedback.h"
#include "ui/wellbeing/check_in_form.h"
#include "ui/wellbeing/recent_check_ins_card.h"
#include "ui/widgets/busy_button.h"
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
    connect(form_, &CheckInForm::saveRequested, this, &CheckInPage::save);
    connect(&scope_.state, &core::AppState::changed, this, &CheckInPage::refresh);
    // Fills the cards for the first time, without waiting for a change signal.
    refresh();
}

bool CheckInPage::isSaving() const {
    // The page keeps no flag of its own; the button's busy state is the answer.
    return form_->saveButton()->isBusy();
}

void CheckInPage::refresh() {
    const core::CopyText copy = scope_.state.copy();
    form_->setTexts(copy);
    recent_->showCheckIns(scope_.state.checkIns(), copy);
}

void CheckInPage::save() {
    core::AppState& state = scope_.state;
    // One clock reading gives both the id and the creation time, so the two stand for the same
    // instant.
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
    // Only the stored note is trimmed: " tired " is saved as "tired", while the later comparison
    // uses the raw text.
    entry.note = note.trimmed();
    entry.syncStatus = core::SyncStatus::synced;

    // A failed save keeps the check-in in memory until the next save that succeeds, and the
    // note in the form.
    startSaveWithFeedback(state, [&state, entry] { return state.saveCheckIn(entry); },
                          {.page = this,
                           .where = "saveCheckIn",
                           .button = form_->saveButton(),
                           .doneKey = QStringLiteral("checkInSaved"),
                           .finished = [this, note](bool saved) {
                               // A note changed while the save ran was not saved: it stays.
                               if (saved && form_->noteText() == note) {
                                   form_->clearNote();
                               }
                           }});
}

}  // namespace mirelo::ui
