#pragma once

#include <QString>

#include "core/preferences_store.h"

namespace mirelo::core {

// Keeps every key in `<data dir>/preferences.json`, rewritten whole and atomically on each write,
// readable by the user only.
class FilePreferencesStore final : public PreferencesStore {
public:
    static constexpr const char* kFileName = "preferences.json";
    static constexpr int kKeptUnreadableCopies = 5;

    explicit FilePreferencesStore(QString dataDir);

    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString text) override;
    QCoro::Task<> keepUnreadableCopy(QString key, QString text) override;

    const QString& dataDir() const { return dataDir_; }
    QString filePath() const;

    // `--data-dir DIR` when given, else MIRELO_DATA_DIR, else the platform's app data folder.
    static QString resolveDataDir(const QStringList& arguments);

private:
    void writeFileAtomically(const QString& path, const QByteArray& bytes) const;

    QString dataDir_;
};

}  // namespace mirelo::core
