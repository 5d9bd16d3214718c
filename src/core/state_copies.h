#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace mirelo::core {

// Why a copy of the state document was kept.
enum class CopyKind {
    Daily,           // the first save of a day that the app was used
    BeforeReset,     // before the default routine replaced the tasks
    BeforeTemplate,  // before a routine template replaced the tasks
    BeforeRestore,   // before a copy or a backup replaced the data
};

struct StateCopyInfo {
    QString id;  // the file's name, which is all a restore needs
    QDateTime takenAt;
    CopyKind kind = CopyKind::Daily;
    QString dayKey() const;
};

// Copies of the state document kept beside it in the data folder, never inside it: the copies of
// the last kKeptDays days on which any was made, each written whole and readable by the user only.
class StateCopies {
  public:
    static constexpr int kKeptDays = 7;
    // Besides the daily one; the oldest of a day go first.
    static constexpr int kKeptOthersPerDay = 5;

    explicit StateCopies(QString dataDir);

    // Writes the copy, then drops what falls outside what is kept. Throws std::runtime_error when
    // it cannot be written.
    StateCopyInfo keep(const QString& documentText, CopyKind kind, const QDateTime& at);
    bool hasDailyCopyOf(const QString& dayKey) const;
    // Newest first.
    QList<StateCopyInfo> list() const;
    // Throws std::runtime_error when there is no such copy or it cannot be read.
    QString read(const QString& id) const;

    const QString& dataDir() const { return dataDir_; }

  private:
    void prune() const;

    QString dataDir_;
};

}  // namespace mirelo::core
