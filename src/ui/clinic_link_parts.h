#pragma once

#include <QObject>
#include <memory>

#include "clinic/clinic_server_gateway.h"
#include "core/standby_token_store.h"

namespace mirelo::ui {

// Keeps the clinic gateway factory (and, when the host had no secret store, a stand-by token
// store) alive as long as the root widget that owns this object.
class ClinicLinkParts final : public QObject {
  public:
    explicit ClinicLinkParts(core::TokenStore* hostTokens)
        : ownTokens_(hostTokens == nullptr ? std::make_unique<core::StandbyTokenStore>() : nullptr),
          tokens_(hostTokens != nullptr ? *hostTokens : *ownTokens_),
          gateways_(tokens_) {}

    core::TokenStore& tokens() { return tokens_; }
    core::ClinicGatewayFactory& gateways() { return gateways_; }

  private:
    std::unique_ptr<core::StandbyTokenStore> ownTokens_;
    core::TokenStore& tokens_;
    clinic::ClinicServerGatewayFactory gateways_;
};

}  // namespace mirelo::ui
