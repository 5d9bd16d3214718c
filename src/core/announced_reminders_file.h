#pragma once

#include <QHash>
#include <QString>

namespace mirelo::core {

// `<data dir>/reminders-announced.json`: which reminders were announced (key -> due instant in
// ms), so that a restart inside a reminder's window does not announce it again.
class AnnouncedRemindersFile {
  public:
    static constexpr const char* kFileName = "reminders-announced.json";

    // An empty folder remembers nothing beyond this run.
    explicit AnnouncedRemindersFile(QString dataDir);

    // Never throws: a missing or damaged file remembers nothing.
    QHash<QString, qint64> load() const;
    // Throws std::runtime_error when the file cannot be written.
    void save(const QHash<QString, qint64>& announced) const;

  private:
    QString filePath() const;

    QString dataDir_;
};

}  // namespace mirelo::core
