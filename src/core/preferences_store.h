#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

namespace mirelo::core {

// A key-value store of texts: where the state document lives.
class PreferencesStore {
public:
    virtual ~PreferencesStore() = default;
    virtual QCoro::Task<std::optional<QString>> read(QString key) = 0;
    // Replaces the value; failures are thrown.
    virtual QCoro::Task<> write(QString key, QString text) = 0;
    // Keeps a value that could not be read aside before it is overwritten, so it can be recovered.
    virtual QCoro::Task<> keepUnreadableCopy(QString key, QString text) = 0;
};

}  // namespace mirelo::core
