/*
 * Reads, saves and clears the link token in the platform's store, and turns to the in-memory
 * stand-by when that store throws SecretStoreUnreachable. Other exceptions pass through to the
 * caller. Each operation starts a fresh deadline of callLimit_ when it calls the store.
 */
#include "clinic/secure_token_storage.h"

#include <QDeadlineTimer>

#include "clinic/platform_secret_store.h"
#include "clinic/secret_store_unreachable.h"

namespace mirelo::clinic {

SecureTokenStorage::SecureTokenStorage(core::FolderTokenKey key,
                                       std::chrono::milliseconds callLimit)
    : key_(std::move(key)), callLimit_(callLimit) {}

QCoro::Task<std::optional<QString>> SecureTokenStorage::readClinicToken() {
    // A folder that never kept a token has no entry to ask for.
    const std::optional<QString> key = key_.existing();
    if (!key) {
        co_return std::nullopt;
    }
    try {
        // Whatever the store answers is final, an empty result included; the stand-by is read only
        // after SecretStoreUnreachable.
        co_return co_await PlatformSecretStore::read(*key, QDeadlineTimer(callLimit_));
    } catch (const SecretStoreUnreachable&) {
    }
    co_return standby_.read(*key);
}

QCoro::Task<> SecureTokenStorage::saveClinicToken(QString token) {
    // Saving needs a key even in a folder that has none yet, hence ensure() where reading and
    // clearing use existing().
    const QString key = key_.ensure();
    try {
        co_await PlatformSecretStore::write(key, token, QDeadlineTimer(callLimit_));
        co_return;
    } catch (const SecretStoreUnreachable&) {
    }
    standby_.save(key, token);
}

QCoro::Task<> SecureTokenStorage::clearClinicToken() {
    const std::optional<QString> key = key_.existing();
    if (!key) {
        co_return;
    }
    try {
        co_await PlatformSecretStore::remove(*key, QDeadlineTimer(callLimit_));
        co_return;
    } catch (const SecretStoreUnreachable&) {
    }
    standby_.clear(*key);
}

}  // namespace mirelo::clinic
