#pragma once

#include <QHash>
#include <QStringList>
#include <stdexcept>

#include "core/preferences_store.h"

namespace mirelo::test {

// Preferences in memory, with a switch that makes the next writes fail.
class MemoryPreferencesStore final : public core::PreferencesStore {
  public:
    QCoro::Task<std::optional<QString>> read(QString key) override {
        const auto it = values.constFind(key);
        co_return it == values.constEnd() ? std::nullopt : std::optional<QString>(*it);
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
    QCoro::Task<> keepUnreadableCopy(QString, QString text) override {
        calls.append(QStringLiteral("copy"));
        unreadableCopies.append(text);
        co_return;
    }

    QHash<QString, QString> values;
    QStringList unreadableCopies;
    bool failWrites = false;
    int writeCount = 0;
    // "write" and "copy", in call order.
    QStringList calls;
};

}  // namespace mirelo::test
