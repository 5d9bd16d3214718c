#include "core/session_preferences_store.h"

namespace mirelo::core {

QCoro::Task<std::optional<StoredText>> SessionPreferencesStore::read(QString key) {
    const auto found = values_.constFind(key);
    if (found == values_.constEnd()) {
        co_return std::nullopt;
    }
    co_return StoredText{.text = *found};
}

QCoro::Task<> SessionPreferencesStore::write(QString key, QString text) {
    values_.insert(key, text);
    co_return;
}

// Nothing of this run could be unreadable but what it wrote itself: there is nothing to keep.
QCoro::Task<QString> SessionPreferencesStore::keepUnreadableCopy(QString) {
    co_return QString();
}

}  // namespace mirelo::core
