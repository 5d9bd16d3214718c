#pragma once

#include <QHash>

#include "core/preferences_store.h"

namespace mirelo::core {

// Keeps the state for this run only; used when no preferences store could be made, so the app
// still opens.
class SessionPreferencesStore final : public PreferencesStore {
  public:
    QCoro::Task<std::optional<StoredText>> read(QString key) override;
    QCoro::Task<> write(QString key, QString text) override;
    QCoro::Task<QString> keepUnreadableCopy(QString key) override;

  private:
    QHash<QString, QString> values_;
};

}  // namespace mirelo::core
