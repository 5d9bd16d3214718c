// The upload run and linking to / unlinking from the clinic.
#include <qcoro/qcorosignal.h>
#include <QtDebug>

#include <exception>
#include <stdexcept>

#include "core/app_state.h"
#include "core/clinic_exceptions.h"
#include "core/clinic_gateway.h"
#include "core/detached_task.h"
#include "core/event_loop_resume.h"
#include "core/retry_alarm.h"
#include "core/token_store.h"

namespace mirelo::core {
namespace {

std::unique_ptr<ClinicGateway> makeGateway(ClinicGatewayFactory* factory, const QString& baseUrl) {
    if (factory == nullptr) {
        throw std::runtime_error("The clinic link is not available in this build");
    }
    return factory->create(baseUrl);
}

}  // namespace

QCoro::Task<bool> AppState::syncNow() {
    if (isSyncing_ || _uploadsHeld()) {
        resyncRequested_ = true;
        co_return false;
    }
    if (!clinicSyncEligible()) {
        co_return false;
    }
    isSyncing_ = true;
    emit changed();

    bool uploaded = false;
    bool runFailed = false;
    try {
        uploaded = co_await _runSync();
    } catch (const std::exception& error) {
        runFailed = true;
        if (isRejectedTokenError(error)) {
            clinicConnectionValid_ = false;
            retryHeldUntilRelink_ = true;
        }
    } catch (...) {
        runFailed = true;
    }

    std::exception_ptr saveFailure;
    if (runFailed) {
        // What was uploaded before the failure was saved item by item; the result speaks of
        // the run as a whole.
        uploaded = false;
        try {
            co_await _save();
        } catch (...) {
            saveFailure = std::current_exception();
        }
    }

    isSyncing_ = false;
    emit changed();
    if (resyncRequested_ && !_uploadsHeld()) {
        resyncRequested_ = false;
        if (clinicSyncEligible()) {
            _startSyncInBackground();
            co_return uploaded;  // that run plans what follows
        }
    }
    _planRetry(uploaded);
    if (saveFailure) {
        std::rethrow_exception(saveFailure);
    }
    co_return uploaded;
}

QCoro::Task<bool> AppState::syncNowByRequest() {
    backoff_.reset();
    retryAlarm_->stop();
    co_return co_await syncNow();
}

void AppState::_planRetry(bool uploaded) {
    if (uploaded) {
        backoff_.reset();
    }
    const bool wanted = !syncQueue_.isEmpty() && clinicSyncEligible() && clinicConnectionValid_ &&
                        !retryHeldUntilRelink_ && !_uploadsHeld();
    if (!wanted) {
        retryAlarm_->stop();
        return;
    }
    retryAlarm_->start(backoff_.next(), [this] { _startSyncInBackground(); });
}

// The server names the patient the token belongs to: by number where both sides have one,
// else by address where the answer gives one. An answer that names nobody cannot be told apart.
bool AppState::_answersForLinkedPatient(const ClinicLinkStatus& status) const {
    if (clinicPatientId_.has_value() && status.patientId.has_value()) {
        return status.patientId == clinicPatientId_;
    }
    if (!status.patientEmail.isEmpty()) {
        return status.patientEmail.trimmed().toLower() == clinicPatientEmail_;
    }
    return true;
}

// One run over a copy of the queue, as an outbox: each item that reaches the server is taken
// off and saved before the next request, so a run stopped at any moment sends again at most the
// item that was in flight. Success and failure are booked against the exact version sent.
QCoro::Task<bool> AppState::_runSync() {
    const ClinicLinkStatus status =
        co_await resumedFor(*this, makeGateway(services_.clinic, clinicBaseUrl_)->validateLink());
    clinicConnectionValid_ = status.linked;
    if (status.linked && !_answersForLinkedPatient(status)) {
        // This folder's data must never reach another person's record.
        qWarning(
            "The clinic link answers for another patient than this data's; nothing is sent "
            "until the link is renewed.");
        clinicConnectionValid_ = false;
        retryHeldUntilRelink_ = true;
    }
    if (!clinicConnectionValid_) {
        co_await _save();
        co_return false;
    }

    const QList<SyncQueueItem> batch = syncQueue_;
    bool uploaded = false;
    bool unsaved = false;
    for (const SyncQueueItem& item : batch) {
        if (_uploadsHeld()) {
            resyncRequested_ = true;
            break;
        }
        bool sent = false;
        bool rejected = false;
        try {
            co_await resumedFor(*this, makeGateway(services_.clinic, clinicBaseUrl_)->send(item));
            sent = true;
        } catch (const std::exception& error) {
            rejected = isRejectedTokenError(error);
        } catch (...) {
        }
        if (sent) {
            _markSyncSuccess(item);
            uploaded = true;
            clinicLastSyncAt_ = _nowTimestamp();
            co_await _save();
            unsaved = false;
            continue;
        }
        _markSyncFailure(item);
        unsaved = true;
        if (rejected) {
            clinicConnectionValid_ = false;
            retryHeldUntilRelink_ = true;
            break;
        }
    }
    if (unsaved || batch.isEmpty()) {
        co_await _save();
    }
    co_return uploaded;
}

QCoro::Task<> AppState::finishUploadsForQuit() {
    retryAlarm_->stop();
    co_await _holdUploads();
}

QCoro::Task<> AppState::_holdUploads() {
    ++uploadHolds_;
    while (isSyncing_) {
        co_await qCoro(this, &AppState::changed);
        // Away from the run's own signal, which goes on once we are resumed.
        co_await detail::NextTurnFor(QPointer<QObject>(this));
    }
}

void AppState::_releaseUploads() {
    --uploadHolds_;
    if (!_uploadsHeld() && resyncRequested_ && clinicSyncEligible()) {
        resyncRequested_ = false;
        _startSyncInBackground();
    }
}

// Without a patient id on both sides, the address the person linked with decides.
bool AppState::_isSameClinicPatient(const ClinicLinkResult& result, const QString& email) const {
    if (clinicPatientId_.has_value() || result.patientId.has_value()) {
        return clinicPatientId_ == result.patientId;
    }
    return clinicPatientEmail_ == email;
}

void AppState::_dropUploadQueue() {
    syncQueue_.clear();
    QList<CheckInEntry> synced;
    for (const CheckInEntry& entry : checkIns_) {
        synced.append(entry.copyWith(SyncStatus::synced));
    }
    checkIns_ = synced;
}

// Uploads are held for the whole attempt: the new token is stored while the server answers, and
// an upload of the old queue must not go out with it.
QCoro::Task<ClinicLinkResult> AppState::linkClinic(bool consent, QString email, QString linkCode) {
    co_await _holdUploads();
    std::exception_ptr failure;
    std::optional<ClinicLinkResult> result;
    try {
        clinicBaseUrl_ = services_.defaultClinicBaseUrl;
        result = co_await resumedFor(
            *this,
            makeGateway(services_.clinic, clinicBaseUrl_)->linkPatient(consent, email, linkCode));

        const QString normalisedEmail = email.trimmed().toLower();
        if (!_isSameClinicPatient(*result, normalisedEmail)) {
            // Another person's pending data must never reach this account.
            _dropUploadQueue();
        }
        clinicPatientEmail_ = normalisedEmail;
        clinicLinkToken_ = result->token;
        clinicPatientId_ = result->patientId;
        clinicConsentGranted_ = consent;
        clinicConnectionValid_ = true;
        retryHeldUntilRelink_ = false;
        backoff_.reset();
        retryAlarm_->stop();
        _enqueueRoutine();
        co_await _saveAndNotify();
        resyncRequested_ = true;  // the new link's first run starts as the hold ends
    } catch (...) {
        failure = std::current_exception();
    }
    _releaseUploads();
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return *result;
}

// A running upload is let finish its item and stopped before it clears the link, so nothing is
// sent once the person has withdrawn.
QCoro::Task<> AppState::disconnectClinic() {
    co_await _holdUploads();
    std::exception_ptr failure;
    try {
        co_await resumedFor(*this, services_.tokens.clearClinicToken());
        clinicLinkToken_.clear();
        clinicPatientEmail_.clear();
        clinicPatientId_.reset();
        clinicConsentGranted_ = false;
        clinicConnectionValid_ = false;
        retryAlarm_->stop();
        _dropUploadQueue();
        co_await _saveAndNotify();
    } catch (...) {
        failure = std::current_exception();
    }
    _releaseUploads();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace mirelo::core
