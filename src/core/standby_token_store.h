#pragma once

#include <QHash>

#include "core/folder_token_key.h"
#include "core/token_store.h"

namespace mirelo::core {

// The in-memory stand-by for the token: one per process, shared by every token store, never
// written to disk. A token kept only here is gone when the program ends.
class StandbyTokenStore final : public TokenStore {
  public:
    static constexpr const char* kTokenKey = FolderTokenKey::kBaseKey;

    QCoro::Task<std::optional<QString>> readClinicToken() override;
    QCoro::Task<> saveClinicToken(QString token) override;
    QCoro::Task<> clearClinicToken() override;

    // The default folder's entry.
    std::optional<QString> read() const { return read(QLatin1String(kTokenKey)); }
    void save(const QString& token) { save(QLatin1String(kTokenKey), token); }
    void clear() { clear(QLatin1String(kTokenKey)); }

    std::optional<QString> read(const QString& key) const;
    void save(const QString& key, const QString& token);
    void clear(const QString& key);

  private:
    QHash<QString, QString> entries_;
};

}  // namespace mirelo::core
