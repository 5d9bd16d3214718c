#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

#include "core/nested_json_text.h"

namespace mirelo::core {

// What a read found under a key.
struct StoredText {
    QString text;
    // False when what is stored is not exactly `text`: characters that were not valid text were
    // mended, or the store around the value could not be read at all (`text` is then empty).
    // What is stored must then be set aside before anything replaces it.
    bool intact = true;
};

// A key-value store of texts: where the state document lives.
class PreferencesStore {
  public:
    virtual ~PreferencesStore() = default;
    // None when nothing is stored under the key. Throws when something is stored but cannot be
    // read at all (no access, a read error): the caller must then leave it alone.
    virtual QCoro::Task<std::optional<StoredText>> read(QString key) = 0;
    // Replaces the value; failures are thrown.
    virtual QCoro::Task<> write(QString key, QString text) = 0;
    // Replaces the value with the JSON text `value` holds, as write does. A store that keeps its
    // values in a JSON file takes the text as it is already escaped; this one hands the plain
    // text to write.
    virtual QCoro::Task<> writeJsonText(QString key, NestedJsonText value);
    // Sets aside, unchanged, what the last read of `key` found, before it is overwritten, so it
    // can be recovered. Returns where the copy is (empty when the store has no place to name);
    // throws when it cannot be kept.
    virtual QCoro::Task<QString> keepUnreadableCopy(QString key) = 0;
};

}  // namespace mirelo::core
