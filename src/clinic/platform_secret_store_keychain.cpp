// The secret store through QtKeychain: Credential Manager on Windows, Keychain on macOS.
#include <qt6keychain/keychain.h>
#include <utility>

#include "clinic/clinic_transport_exceptions.h"
#include "clinic/keychain_call.h"
#include "clinic/platform_secret_store.h"
#include "clinic/secret_store_unreachable.h"

namespace mirelo::clinic {
namespace {

// The job gets no parent here. KeychainCall turns on its self-deletion, so each job made must go
// on to runJob.
template <typename Job>
Job* makeJob(const QString& key) {
    auto* job = new Job(QString::fromLatin1(PlatformSecretStore::kServiceName));
    job->setKey(key);
    return job;
}

QCoro::Task<KeychainOutcome> runJob(QKeychain::Job* job, QDeadlineTimer deadline) {
    // The job gets only what is left of the caller's deadline: with 3 seconds left the timer is
    // set to 3000 ms. At 0 the job is still started, but the timer fires as soon as the event loop
    // runs.
    const auto remaining = std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime()));
    std::optional<KeychainOutcome> outcome = co_await KeychainCall::run(job, remaining);
    // An empty outcome means the time limit passed first. Past this point the callers only see
    // results the store itself gave.
    if (!outcome || outcome->error == QKeychain::NoBackendAvailable) {
        throw SecretStoreUnreachable();
    }
    co_return std::move(*outcome);
}

}  // namespace

QCoro::Task<std::optional<QString>> PlatformSecretStore::read(QString key,
                                                              QDeadlineTimer deadline) {
    const KeychainOutcome outcome =
        co_await runJob(makeJob<QKeychain::ReadPasswordJob>(key), deadline);
    switch (outcome.error) {
        case QKeychain::NoError:
            co_return outcome.text;
        // A missing entry is an answer, not a failure; an entry with an empty text comes back as
        // an empty string instead.
        case QKeychain::EntryNotFound:
            co_return std::nullopt;
        default:
            throw SecureStorageException(outcome.errorString);
    }
}

QCoro::Task<> PlatformSecretStore::write(QString key, QString text, QDeadlineTimer deadline) {
    auto* job = makeJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(text);
    const KeychainOutcome outcome = co_await runJob(job, deadline);
    if (outcome.error != QKeychain::NoError) {
        throw SecureStorageException(outcome.errorString);
    }
}

QCoro::Task<> PlatformSecretStore::remove(QString key, QDeadlineTimer deadline) {
    const KeychainOutcome outcome =
        co_await runJob(makeJob<QKeychain::DeletePasswordJob>(key), deadline);
    // Unlike in write, EntryNotFound counts as success, so removing the same key twice works both
    // times.
    if (outcome.error != QKeychain::NoError && outcome.error != QKeychain::EntryNotFound) {
        throw SecureStorageException(outcome.errorString);
    }
}

}  // namespace mirelo::clinic
