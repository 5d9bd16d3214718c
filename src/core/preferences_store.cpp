/*
 * Takes one layer of escaping off and passes the text to write.
 */
#include "core/preferences_store.h"

namespace mirelo::core {

QCoro::Task<> PreferencesStore::writeJsonText(QString key, NestedJsonText value) {
    co_await write(std::move(key), value.decoded());
}

}  // namespace mirelo::core
