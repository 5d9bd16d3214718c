#pragma once

#include <QString>

#include "clinic/clinic_server_gateway.h"
#include "clinic/secure_token_storage.h"
#include "core/standby_token_store.h"

namespace mirelo::clinic {

// The real clinic parts of one process, wired once by the host: the stand-by map, the secret
// store in front of it, the gateway factory over that store, and the server address of this run.
class ClinicServices {
  public:
    ClinicServices();
    ClinicServices(const ClinicServices&) = delete;
    ClinicServices& operator=(const ClinicServices&) = delete;

    core::TokenStore& tokens() { return tokens_; }
    core::ClinicGatewayFactory& gateways() { return gateways_; }
    const QString& defaultBaseUrl() const { return defaultBaseUrl_; }

  private:
    core::StandbyTokenStore standby_;
    SecureTokenStorage tokens_;
    ClinicServerGatewayFactory gateways_;
    QString defaultBaseUrl_;
};

}  // namespace mirelo::clinic
