#pragma once

#include "clinic/secure_token_storage.h"
#include "core/standby_token_store.h"

namespace mirelo::ui {

// The secret-store plug-in handed to the host: the platform's secret store in front of the one
// in-memory stand-by of this process.
class SecureTokenPlugin final : public core::TokenStore {
  public:
    SecureTokenPlugin() : secure_(standby_) {}
    SecureTokenPlugin(const SecureTokenPlugin&) = delete;
    SecureTokenPlugin& operator=(const SecureTokenPlugin&) = delete;

    QCoro::Task<std::optional<QString>> readClinicToken() override {
        return secure_.readClinicToken();
    }
    QCoro::Task<> saveClinicToken(QString token) override {
        return secure_.saveClinicToken(std::move(token));
    }
    QCoro::Task<> clearClinicToken() override { return secure_.clearClinicToken(); }

  private:
    core::StandbyTokenStore standby_;
    clinic::SecureTokenStorage secure_;
};

}  // namespace mirelo::ui
