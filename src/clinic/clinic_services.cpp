/*
 * Binds the gateways to the caller's token store, or to an owned standby store when given null,
 * and resolves the default address at construction.
 */
#include "clinic/clinic_services.h"

#include "clinic/clinic_base_url.h"

namespace mirelo::clinic {

ClinicServices::ClinicServices(core::TokenStore* hostTokens)
    : ownTokens_(hostTokens == nullptr ? std::make_unique<core::StandbyTokenStore>() : nullptr),
      tokens_(hostTokens != nullptr ? *hostTokens : *ownTokens_),
      gateways_(tokens_),
      defaultBaseUrl_(resolveClinicBaseUrl()) {}

}  // namespace mirelo::clinic
