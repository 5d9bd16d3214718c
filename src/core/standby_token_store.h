#pragma once

#include <QHash>

#include "core/token_store.h"

namespace mirelo::core {

// The in-memory stand-by for the token: one per process, shared by every token store, never
// written to disk. A token kept only here is gone when the program ends.
class StandbyTokenStore final : public TokenStore {
public:
    static constexpr const char* kTokenKey = "hwyvfq_wbcprh_hwcj_zjiim";

    QCoro::Task<std::optional<QString>> readClinicToken() override;
    QCoro::Task<> saveClinicToken(QString token) override;
    QCoro::Task<> clearClinicToken() override;

    std::optional<QString> read() const;
    void save(const QString& token);
    void clear();

private:
    QHash<QString, QString> entries_;
};

}  // namespace mirelo::core
