#pragma once

#include <qcoro/qcorosignal.h>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "core/preferences_store.h"

namespace mirelo::test {

// Preferences in memory, with switches that make reads, writes or copies fail.
class MemoryPreferencesStore final : public core::PreferencesStore {
  public:
    QCoro::Task<std::optional<core::StoredText>> read(QString key) override {
        if (holdReads) {
            co_await qCoro(readRelease_.get(), &QTimer::timeout);
        }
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
        if (holdWrites) {
            co_await qCoro(writeRelease_.get(), &QTimer::timeout);
        }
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

    // Let the reads or writes held so far go through, in the order they were asked for.
    void releaseReads() {
        holdReads = false;
        readRelease_->start(0);
    }
    void releaseWrites() {
        holdWrites = false;
        writeRelease_->start(0);
    }

    QHash<QString, QString> values;
    QStringList unreadableCopies;
    bool failReads = false;
    bool failWrites = false;
    bool failCopies = false;
    // Reads tell that the stored text had to be mended.
    bool mended = false;
    // Reads or writes wait, as on a slow disk, until released.
    bool holdReads = false;
    bool holdWrites = false;
    int writeCount = 0;
    // "write" and "copy", in call order.
    QStringList calls;

  private:
    static std::unique_ptr<QTimer> releaseTimer() {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        return timer;
    }

    std::unique_ptr<QTimer> readRelease_ = releaseTimer();
    std::unique_ptr<QTimer> writeRelease_ = releaseTimer();
};

}  // namespace mirelo::test
