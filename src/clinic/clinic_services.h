#pragma once

#include <QObject>
#include <QString>
#include <memory>

#include "clinic/clinic_server_gateway.h"
#include "core/standby_token_store.h"

namespace mirelo::clinic {

// The clinic parts of the app, wired once: the token store the host registered (or, when it had
// none, a stand-by that keeps the token for this run only), the gateway factory over it, and the
// server address of this run. Made a child of the app root, so it outlives the state.
class ClinicServices final : public QObject {
  public:
    explicit ClinicServices(core::TokenStore* hostTokens);

    core::TokenStore& tokens() { return tokens_; }
    core::ClinicGatewayFactory& gateways() { return gateways_; }
    const QString& defaultBaseUrl() const { return defaultBaseUrl_; }

  private:
    std::unique_ptr<core::StandbyTokenStore> ownTokens_;
    core::TokenStore& tokens_;
    ClinicServerGatewayFactory gateways_;
    QString defaultBaseUrl_;
};

}  // namespace mirelo::clinic
