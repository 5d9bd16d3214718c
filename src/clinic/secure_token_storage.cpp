#include "clinic/secure_token_storage.h"

#include <qt6keychain/keychain.h>
#include <QDeadlineTimer>

#include "clinic/clinic_transport_exceptions.h"
#include "clinic/keychain_call.h"
#include "clinic/secret_store_presence.h"

namespace mirelo::clinic {
namespace {

template <typename Job>
Job* makeJob(const QString& key) {
    auto* job = new Job(QString::fromLatin1(SecureTokenStorage::kServiceName));
    job->setKey(key);
    return job;
}

[[noreturn]] void throwFailure(const KeychainOutcome& outcome) {
    throw SecureStorageException(outcome.errorString);
}

}  // namespace

SecureTokenStorage::SecureTokenStorage(core::FolderTokenKey key,
                                       std::chrono::milliseconds callLimit)
    : key_(std::move(key)), callLimit_(callLimit) {}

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
    // A folder that never kept a token has no entry to ask for.
    const std::optional<QString> key = key_.existing();
    if (!key) {
        co_return std::nullopt;
    }
    const std::optional<KeychainOutcome> outcome =
        co_await _run(makeJob<QKeychain::ReadPasswordJob>(*key));
    if (!outcome) {
        co_return standby_.read(*key);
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
    const QString key = key_.ensure();
    auto* job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(token);
    const std::optional<KeychainOutcome> outcome = co_await _run(job);
    if (!outcome) {
        standby_.save(key, token);
    } else if (outcome->error != QKeychain::NoError) {
        throwFailure(*outcome);
    }
}

QCoro::Task<> SecureTokenStorage::clearClinicToken() {
    const std::optional<QString> key = key_.existing();
    if (!key) {
        co_return;
    }
    const std::optional<KeychainOutcome> outcome =
        co_await _run(makeJob<QKeychain::DeletePasswordJob>(*key));
    if (!outcome) {
        standby_.clear(*key);
    } else if (outcome->error != QKeychain::NoError && outcome->error != QKeychain::EntryNotFound) {
        throwFailure(*outcome);
    }
}

}  // namespace mirelo::clinic
