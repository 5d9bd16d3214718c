#pragma once

#include <qcoro/qcorotask.h>
#include <QDeadlineTimer>
#include <QString>
#include <optional>

namespace mirelo::clinic {

// One text entry of the platform's secret store, asked in the platform's own way: the Secret
// Service over the session bus on Linux, QtKeychain on Windows and macOS (one source file each,
// the build picks one). Every operation ends by `deadline`. It throws SecretStoreUnreachable when
// the store is absent or the deadline passed, and SecureStorageException for any other failure,
// whose text never holds the secret.
class PlatformSecretStore {
  public:
    static constexpr const char* kServiceName = "Mirelo";

    // The entry's text, or none when the store holds no such entry.
    static QCoro::Task<std::optional<QString>> read(QString key, QDeadlineTimer deadline);
    // Creates the entry or replaces its text.
    static QCoro::Task<> write(QString key, QString text, QDeadlineTimer deadline);
    // Removes the entry; an entry that is not there is fine.
    static QCoro::Task<> remove(QString key, QDeadlineTimer deadline);
};

}  // namespace mirelo::clinic
