// Copies of the state document kept beside it, and bringing one back.
#include <QtDebug>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/document_summary.h"
#include "core/document_text_store.h"
#include "core/json_support.h"
#include "core/nested_json_text.h"
#include "core/standby_token_store.h"
#include "core/state_copies.h"

namespace mirelo::core {

QString AppState::documentText() const {
    return QString::fromStdString(_documentJson().dump());
}

// While the notice stands, _keepDailyCopy() skips its work; dismissing it makes no copy by itself
// but lets a later save do so.
void AppState::dismissStartDamage() {
    if (startDamage_) {
        startDamage_.reset();
        emit changed();
    }
}

// dailyCopyDay_ spares the store a question on each save of the same day. It starts empty in a new
// state, so after a restart hasDailyCopyOf() is what prevents a second copy for the day.
void AppState::_keepDailyCopy(const NestedJsonText& saved) {
    // What a damaged start saved is no good copy: it waits until the person has chosen.
    if (services_.copies == nullptr || startDamage_) {
        return;
    }
    const QString today = _todayKey();
    if (dailyCopyDay_ == today) {
        return;
    }
    try {
        if (!services_.copies->hasDailyCopyOf(today)) {
            services_.copies->keep(saved.decoded(), CopyKind::Daily, now());
        }
        dailyCopyDay_ = today;
    } catch (const std::exception& error) {
        // The save itself went through; the copy is tried again by the next one.
        qWarning("The day's copy of the saved data could not be kept (%s).", error.what());
    }
}

// Unlike with the daily copy, a failure here is thrown on, which stops the caller before it
// replaces anything. Without a copy store it returns quietly and the caller goes on.
void AppState::_keepCopyBefore(CopyKind kind) {
    if (services_.copies == nullptr) {
        return;
    }
    try {
        services_.copies->keep(documentText(), kind, now());
    } catch (const std::exception& error) {
        qWarning("The data about to be replaced could not be kept as a copy (%s).", error.what());
        throw AppActionException(QStringLiteral("copyBeforeFailed"));
    }
}

// Takes the three values together from the first listed copy that yields a summary. Copies without
// one are passed over, while an exception ends the search and leaves the values as they were.
void AppState::_takeFlagsFromNewestCopy() {
    if (services_.copies == nullptr) {
        return;
    }
    try {
        for (const StateCopyInfo& copy : services_.copies->list()) {
            if (const auto summary = DocumentSummary::of(services_.copies->read(copy.id))) {
                localeCode_ = summary->localeCode;
                welcomeCompleted_ = summary->welcomeCompleted;
                privacyAccepted_ = summary->privacyAccepted;
                return;
            }
        }
    } catch (const std::exception& error) {
        qWarning("The automatic copies could not be read (%s).", error.what());
    }
}

QCoro::Task<> AppState::restoreCopy(QString copyId) {
    if (services_.copies == nullptr) {
        throw AppActionException(QStringLiteral("restoreUnreadable"));
    }
    QString text;
    try {
        text = services_.copies->read(copyId);
    } catch (const std::exception& error) {
        qWarning("A copy could not be read (%s).", error.what());
        throw AppActionException(QStringLiteral("restoreUnreadable"));
    }
    // A copy of this folder carries its own link, which a damaged start may have lost.
    co_await _restoreDocument(std::move(text), startDamage_ && startDamage_->fellBack);
}

QCoro::Task<> AppState::restoreBackupDocument(QString documentText) {
    co_await _restoreDocument(std::move(documentText), false);
}

QCoro::Task<> AppState::_restoreDocument(QString text, bool withClinicFields) {
    // Read as a start would, but in a state of its own: nothing here changes until it is whole.
    DocumentTextStore source(std::move(text));
    StandbyTokenStore noTokens;
    // A read-only load also closes an ended day, so a copy from an earlier day arrives with its
    // ticks cleared. The two stores are declared first because this state refers to them and must
    // be destroyed before them.
    AppState read(AppStateServices{.preferences = source,
                                   .tokens = noTokens,
                                   .clock = services_.clock,
                                   .defaultClinicBaseUrl = services_.defaultClinicBaseUrl});
    bool readable = true;
    try {
        co_await read.load(LoadMode::ReadOnly);
    } catch (const std::exception&) {
        readable = false;
    }
    // Refuses a load that ended without an error but met damage, as well as one that threw.
    if (!readable || source.foundDamage()) {
        throw AppActionException(QStringLiteral("restoreUnreadable"));
    }
    // Comes after the last check on the text and before the first assignment: an unreadable text
    // causes no copy, and a failed copy leaves the state untouched.
    _keepCopyBefore(CopyKind::BeforeRestore);

    // The next wait comes with _persistRoutineChange(), so other coroutines on this thread cannot
    // see a half-replaced state.
    localeCode_ = read.localeCode_;
    welcomeCompleted_ = read.welcomeCompleted_;
    privacyAccepted_ = read.privacyAccepted_;
    tasks_ = read.tasks_;
    history_ = read.history_;
    checkIns_ = read.checkIns_;
    personalDetails_ = read.personalDetails_;
    selectedFeelingId_ = read.selectedFeelingId_;
    lastRoutineDate_ = read.lastRoutineDate_;
    lastSosAt_ = read.lastSosAt_;
    // Even then the token, base address and connection flag stay this state's own, as they are not
    // among the fields taken over.
    if (withClinicFields) {
        clinicPatientEmail_ = read.clinicPatientEmail_;
        clinicPatientId_ = read.clinicPatientId_;
        clinicConsentGranted_ = read.clinicConsentGranted_;
        shareFreeTextNotes_ = read.shareFreeTextNotes_;
        clinicLastSyncAt_ = read.clinicLastSyncAt_;
        syncQueue_ = read.syncQueue_;
        syncedEventIds_ = read.syncedEventIds_;
    }
    startDamage_.reset();
    // Earlier undo records belong to the replaced data; applying one would mix it into the
    // restored data.
    undoable_.clear();
    co_await _persistRoutineChange();
    emit changed();
}

}  // namespace mirelo::core
