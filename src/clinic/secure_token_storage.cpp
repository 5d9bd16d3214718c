#include "clinic/secure_token_storage.h"

#include <qt6keychain/keychain.h>
#include <QDeadlineTimer>

#include "clinic/clinic_transport_exceptions.h"
#include "clinic/keychain_call.h"
#include "clinic/secret_store_presence.h"

namespace mirelo::clinic {
namespace {

template <typename Job>
Job* makeJob() {
    auto* job = new Job(QString::fromLatin1(SecureTokenStorage::kServiceName));
    job->setKey(QString::fromLatin1(core::StandbyTokenStore::kTokenKey));
    return job;
}

[[noreturn]] void throwFailure(const KeychainOutcome& outcome) {
    throw SecureStorageException(outcome.errorString);
}

}  // namespace

SecureTokenStorage::SecureTokenStorage(std::chrono::milliseconds callLimit)
    : callLimit_(callLimit) {}

QCoro::Task<std::optional<KeychainOutcome>> SecureTokenStorage::_run(QKeychain::Job* job) {
    const QDeadlineTimer deadline(callLimit_);
    const SecretStoreReach reach = co_await reachSecretStore(callLimit_);
    if (reach != SecretStoreReach::present) {
        delete job;  // never started
        co_return std::nullopt;
    }
    const auto remaining = std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime()));
    std::optional<KeychainOutcome> outcome = co_await KeychainCall::run(job, remaining);
    if (outcome && outcome->error == QKeychain::NoBackendAvailable) {
        co_return std::nullopt;
    }
    co_return outcome;
}

QCoro::Task<std::optional<QString>> SecureTokenStorage::readClinicToken() {
    const std::optional<KeychainOutcome> outcome =
        co_await _run(makeJob<QKeychain::ReadPasswordJob>());
    if (!outcome) {
        co_return standby_.read();
    }
    switch (outcome->error) {
        case QKeychain::NoError:
            co_return outcome->text;
        case QKeychain::EntryNotFound:
            co_return std::nullopt;
        default:
            throwFailure(*outcome);
    }
    co_return std::nullopt;
}

QCoro::Task<> SecureTokenStorage::saveClinicToken(QString token) {
    auto* job = makeJob<QKeychain::WritePasswordJob>();
    job->setTextData(token);
    const std::optional<KeychainOutcome> outcome = co_await _run(job);
    if (!outcome) {
        standby_.save(token);
    } else if (outcome->error != QKeychain::NoError) {
        throwFailure(*outcome);
    }
}

QCoro::Task<> SecureTokenStorage::clearClinicToken() {
    const std::optional<KeychainOutcome> outcome =
        co_await _run(makeJob<QKeychain::DeletePasswordJob>());
    if (!outcome) {
        standby_.clear();
    } else if (outcome->error != QKeychain::NoError && outcome->error != QKeychain::EntryNotFound) {
        throwFailure(*outcome);
    }
}

}  // namespace mirelo::clinic
