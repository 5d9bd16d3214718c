#pragma once

#include <QHash>
#include <QStringList>
#include <stdexcept>

#include "core/preferences_store.h"

namespace mirelo::test {

// Preferences in memory, with switches that make reads, writes or copies fail.
class MemoryPreferencesStore final : public core::PreferencesStore {
  public:
    QCoro::Task<std::optional<core::StoredText>> read(QString key) override {
        if (failReads) {
            throw std::runtime_error("permission denied");
        }
        const auto it = values.constFind(key);
        if (it == values.constEnd()) {
            co_return std::nullopt;
        }
        co_return core::StoredText{.text = *it, .intact = !mended};
    }
    QCoro::Task<> write(QString key, QString text) override {
        ++writeCount;
        calls.append(QStringLiteral("write"));
        if (failWrites) {
            throw std::runtime_error("disk full");
        }
        values.insert(key, text);
        co_return;
    }
    QCoro::Task<QString> keepUnreadableCopy(QString key) override {
        calls.append(QStringLiteral("copy"));
        if (failCopies) {
            throw std::runtime_error("disk full");
        }
        unreadableCopies.append(values.value(key));
        co_return QStringLiteral("memory:unreadable-%1").arg(unreadableCopies.size());
    }

    QHash<QString, QString> values;
    QStringList unreadableCopies;
    bool failReads = false;
    bool failWrites = false;
    bool failCopies = false;
    // Reads tell that the stored text had to be mended.
    bool mended = false;
    int writeCount = 0;
    // "write" and "copy", in call order.
    QStringList calls;
};

}  // namespace mirelo::test
