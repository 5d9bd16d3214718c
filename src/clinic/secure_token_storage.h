#pragma once

#include <chrono>

#include "core/folder_token_key.h"
#include "core/standby_token_store.h"
#include "core/token_store.h"

namespace mirelo::clinic {

// The link token in the platform's secret store (Secret Service, Credential Manager, Keychain).
// When that store is absent or does not answer within the call limit, the in-memory stand-by
// serves instead; any other failure of the store is thrown as SecureStorageException. The token
// never appears in an error text or a log line. The host makes one per process, so its stand-by
// is the process's one. Each data folder has its own entry (FolderTokenKey).
class SecureTokenStorage final : public core::TokenStore {
  public:
    static constexpr std::chrono::milliseconds kCallLimit{2000};

    explicit SecureTokenStorage(core::FolderTokenKey key = {},
                                std::chrono::milliseconds callLimit = kCallLimit);
    SecureTokenStorage(const SecureTokenStorage&) = delete;
    SecureTokenStorage& operator=(const SecureTokenStorage&) = delete;

    core::StandbyTokenStore& standby() { return standby_; }

    QCoro::Task<std::optional<QString>> readClinicToken() override;
    QCoro::Task<> saveClinicToken(QString token) override;
    QCoro::Task<> clearClinicToken() override;

  private:
    core::FolderTokenKey key_;
    core::StandbyTokenStore standby_;
    std::chrono::milliseconds callLimit_;
};

}  // namespace mirelo::clinic
