/*
 * Keeps preferences in memory only: a key not written yet reads as nullopt, a later write replaces
 * the earlier text, and unreadable copies are dropped.
 */
#include "ui/session_preferences_store.h"

namespace mirelo::ui {

QCoro::Task<std::optional<QString>> SessionPreferencesStore::read(QString key) {
    const auto found = values_.constFind(key);
    co_return found == values_.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

QCoro::Task<> SessionPreferencesStore::write(QString key, QString text) {
    values_.insert(key, text);
    co_return;
}

QCoro::Task<> SessionPreferencesStore::keepUnreadableCopy(QString, QString) {
    co_return;
}

}  // namespace mirelo::ui
