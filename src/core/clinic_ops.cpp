// The upload run and linking to / unlinking from the clinic.
#include <stdexcept>

#include "core/app_state.h"
#include "core/clinic_exceptions.h"
#include "core/clinic_gateway.h"
#include "core/detached_task.h"
#include "core/event_loop_resume.h"
#include "core/token_store.h"

namespace mirelo::core {
namespace {

// A null factory surfaces as an ordinary error: syncNow turns it into a failed run, while
// linkClinic passes it on to its caller.
std::unique_ptr<ClinicGateway> makeGateway(ClinicGatewayFactory* factory, const QString& baseUrl) {
    if (factory == nullptr) {
        throw std::runtime_error("The clinic link is not available in this build");
    }
    return factory->create(baseUrl);
}

}  // namespace

QCoro::Task<bool> AppState::syncNow() {
    // A call during a run starts no second one; it leaves a request that the running call takes up
    // at its end. Nothing is awaited between this test and setting isSyncing_, so a second call
    // cannot slip in there by way of a suspension.
    if (isSyncing_) {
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
        }
    } catch (...) {
        runFailed = true;
    }

    std::exception_ptr saveFailure;
    // The save waits until here because co_await is not allowed inside a catch block.
    if (runFailed) {
        uploaded = false;
        try {
            co_await _save();
        } catch (...) {
            saveFailure = std::current_exception();
        }
    }

    // Cleared before a failed save is rethrown; otherwise the flag would stay set and later calls
    // would return false without uploading.
    isSyncing_ = false;
    emit changed();
    if (resyncRequested_) {
        resyncRequested_ = false;
        if (clinicSyncEligible()) {
            _startSyncInBackground();
        }
    }
    if (saveFailure) {
        std::rethrow_exception(saveFailure);
    }
    co_return uploaded;
}

// One run over a copy of the queue; success and failure are booked against the exact version sent.
QCoro::Task<bool> AppState::_runSync() {
    // The temporary gateway lives until the whole awaited expression ends, so it outlasts the
    // request it serves.
    const ClinicLinkStatus status =
        co_await resumedFor(*this, makeGateway(services_.clinic, clinicBaseUrl_)->validateLink());
    clinicConnectionValid_ = status.linked;
    if (!status.linked) {
        co_await _save();
        co_return false;
    }

    // Other operations may change syncQueue_ while a send is suspended, which would upset a loop
    // over the list itself.
    const QList<SyncQueueItem> batch = syncQueue_;
    bool uploaded = false;
    for (const SyncQueueItem& item : batch) {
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
            continue;
        }
        _markSyncFailure(item);
        // With the token refused, the remaining items are not tried and get no failure booked;
        // after any other error the loop goes on to the next item.
        if (rejected) {
            clinicConnectionValid_ = false;
            break;
        }
    }
    if (uploaded) {
        clinicLastSyncAt_ = _nowTimestamp();
    }
    co_await _save();
    co_return uploaded;
}

QCoro::Task<ClinicLinkResult> AppState::linkClinic(bool consent, QString email, QString linkCode) {
    clinicBaseUrl_ = services_.defaultClinicBaseUrl;
    const ClinicLinkResult result = co_await resumedFor(
        *this,
        makeGateway(services_.clinic, clinicBaseUrl_)->linkPatient(consent, email, linkCode));

    // Set only once the server has answered: if the request throws, the earlier link details
    // remain, apart from the server address above.
    clinicPatientEmail_ = email.trimmed().toLower();
    clinicLinkToken_ = result.token;
    clinicPatientId_ = result.patientId;
    clinicConsentGranted_ = consent;
    clinicConnectionValid_ = true;
    _enqueueRoutine();
    co_await _saveAndNotify();
    _startSyncInBackground();
    co_return result;
}

QCoro::Task<> AppState::disconnectClinic() {
    // The stored token goes first: if clearing it throws, the link held in memory is still
    // untouched.
    co_await resumedFor(*this, services_.tokens.clearClinicToken());
    clinicLinkToken_.clear();
    clinicPatientEmail_.clear();
    clinicPatientId_.reset();
    clinicConsentGranted_ = false;
    clinicConnectionValid_ = false;
    syncQueue_.clear();
    // With the queue emptied, no check-in may stay pending, since nothing is left that would
    // upload it.
    QList<CheckInEntry> synced;
    for (const CheckInEntry& entry : checkIns_) {
        synced.append(entry.copyWith(SyncStatus::synced));
    }
    checkIns_ = synced;
    co_await _saveAndNotify();
}

}  // namespace mirelo::core
