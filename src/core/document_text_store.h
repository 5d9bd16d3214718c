#pragma once

#include "core/preferences_store.h"

namespace mirelo::core {

// One document text offered to a reading of the state, as a store that writes nothing: how a copy
// or a backup is checked before it replaces anything.
class DocumentTextStore final : public PreferencesStore {
  public:
    explicit DocumentTextStore(QString text) : text_(std::move(text)) {}

    QCoro::Task<std::optional<StoredText>> read(QString key) override;
    QCoro::Task<> write(QString key, QString text) override;
    QCoro::Task<QString> keepUnreadableCopy(QString key) override;

    // The reading found something it could not take in as it stood.
    bool foundDamage() const { return foundDamage_; }

  private:
    QString text_;
    bool foundDamage_ = false;
};

}  // namespace mirelo::core
