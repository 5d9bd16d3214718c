#include "clinic/clinic_services.h"

#include "clinic/clinic_base_url.h"

namespace mirelo::clinic {

ClinicServices::ClinicServices()
    : tokens_(standby_), gateways_(tokens_), defaultBaseUrl_(resolveClinicBaseUrl()) {}

}  // namespace mirelo::clinic
