/*
 * Holds tokens in a hash by key, for as long as the object lives. The coroutines go through the
 * overloads without a key, so they touch only the default folder's entry, and they end without
 * waiting for anything.
 */
#include "core/standby_token_store.h"

namespace mirelo::core {

std::optional<QString> StandbyTokenStore::read(const QString& key) const {
    const auto it = entries_.constFind(key);
    if (it == entries_.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

void StandbyTokenStore::save(const QString& key, const QString& token) {
    entries_.insert(key, token);
}

void StandbyTokenStore::clear(const QString& key) {
    entries_.remove(key);
}

QCoro::Task<std::optional<QString>> StandbyTokenStore::readClinicToken() {
    co_return read();
}

QCoro::Task<> StandbyTokenStore::saveClinicToken(QString token) {
    save(token);
    co_return;
}

QCoro::Task<> StandbyTokenStore::clearClinicToken() {
    clear();
    co_return;
}

}  // namespace mirelo::core
