#pragma once

#include <qcoro/qcorotask.h>
#include <chrono>

namespace mirelo::clinic {

enum class SecretStoreReach { present, absent, tooSlow };

// Whether the platform's secret store is there to be asked, decided within `limit`. Over the
// session bus that means a bus, and the Secret Service name owned or activatable on it; the
// error codes of the keychain library cannot tell a missing bus from a broken store.
QCoro::Task<SecretStoreReach> reachSecretStore(std::chrono::milliseconds limit);

}  // namespace mirelo::clinic
