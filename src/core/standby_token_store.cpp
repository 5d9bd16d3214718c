#include "core/standby_token_store.h"

namespace mirelo::core {

std::optional<QString> StandbyTokenStore::read() const {
    const auto it = entries_.constFind(QLatin1String(kTokenKey));
    if (it == entries_.constEnd()) {
        return std::nullopt;
    }
    return *it;
}

void StandbyTokenStore::save(const QString& token) {
    entries_.insert(QLatin1String(kTokenKey), token);
}

void StandbyTokenStore::clear() {
    entries_.remove(QLatin1String(kTokenKey));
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
