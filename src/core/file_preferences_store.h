#pragma once

#include <QByteArray>
#include <QString>
#include <map>
#include <optional>
#include <string>

#include "core/json_support.h"
#include "core/preferences_store.h"

namespace mirelo::core {

// Keeps every key in `<data dir>/preferences.json`, rewritten whole and atomically on each write,
// readable by the user only.
class FilePreferencesStore final : public PreferencesStore {
  public:
    static constexpr const char* kFileName = "preferences.json";
    static constexpr int kKeptUnreadableCopies = 5;

    explicit FilePreferencesStore(QString dataDir);

    QCoro::Task<std::optional<StoredText>> read(QString key) override;
    QCoro::Task<> write(QString key, QString text) override;
    QCoro::Task<> writeJsonText(QString key, NestedJsonText value) override;
    QCoro::Task<QString> keepUnreadableCopy(QString key) override;

    const QString& dataDir() const { return dataDir_; }
    QString filePath() const;

    // `--data-dir DIR` when given, else MIRELO_DATA_DIR, else the platform's app data folder.
    static QString resolveDataDir(const QStringList& arguments);

  private:
    // The file's bytes; none when there is no file. Throws when it exists but cannot be read, and
    // DocumentTooLargeError, unread, when it is larger than the app is built to open.
    std::optional<QByteArray> readFileBytes() const;

    // What this store last read or wrote: when the file still holds exactly these bytes, the
    // next write starts from the object instead of parsing the whole file again. A value written
    // as JSON text stays in `encoded` (its key holds null in `object`), never parsed back.
    struct KnownFile {
        QByteArray bytes;
        Json object;
        std::map<std::string, QByteArray> encoded;
    };

    // What the file holds now, for a write to replace one key of: known_ taken over when the
    // file is unchanged since, else the file parsed again.
    KnownFile takeFileToReplace();
    // Writes `file` with `key` set as the caller has put it, and keeps it as known_.
    void writeKnownFile(KnownFile file);

    QString dataDir_;
    std::optional<KnownFile> known_;
    // The bytes the last read found, set aside as they were when that read's text is unreadable.
    std::optional<QByteArray> lastReadBytes_;
};

}  // namespace mirelo::core
