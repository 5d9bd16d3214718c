#pragma once

#include <stdexcept>

namespace mirelo::clinic {

// The platform's secret store is not there to be asked, or did not answer within the call
// limit: the in-memory stand-by serves instead. Never reaches a caller of SecureTokenStorage.
class SecretStoreUnreachable : public std::runtime_error {
  public:
    SecretStoreUnreachable() : std::runtime_error("secret store unreachable") {}
};

}  // namespace mirelo::clinic
