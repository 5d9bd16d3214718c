#pragma once

#include <qcoro/qcorotask.h>
#include <chrono>

namespace mirelo::clinic {

enum class SecretStoreReach { present, absent, tooSlow };

// Whether the platform's secret store is there to be asked, decided within `limit`. Over the
// session bus that means a bus, and the Secret Service name owned or activatable on it: only then
// is a refusal the store's failure rather than its absence.
QCoro::Task<SecretStoreReach> reachSecretStore(std::chrono::milliseconds limit);

}  // namespace mirelo::clinic
