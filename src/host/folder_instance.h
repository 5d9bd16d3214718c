#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLockFile;

namespace mirelo::host {

class LocalDoorbell;

// One running copy of the program per data folder: the first start takes the folder's lock and
// listens; a later start on the same folder asks it to come to the front and ends. A lock left
// by a copy that crashed is taken over; another data folder has a lock of its own.
class FolderInstance final : public QObject {
    Q_OBJECT

  public:
    static constexpr const char* kLockFileName = "mirelo.lock";

    enum class Claim {
        first,       // this copy holds the folder
        handedOver,  // another copy holds it and was asked to come to the front
        unanswered,  // another copy holds it and did not answer
        unguarded,   // the folder cannot hold a lock (cannot be made or written): run anyway
    };

    explicit FolderInstance(QString dataDir);
    ~FolderInstance() override;

    Claim claim();
    // Holds the folder for a command that runs without a window (a backup, a restore): false
    // while a running copy holds it, whose next save would undo what the command wrote.
    bool holdWithoutWindow();
    // Where a later start on this folder knocks (a local socket's name).
    static QString serverNameFor(const QString& dataDir);

  signals:
    // A later start on this folder asked for the window.
    void openRequested();

  private:
    void _listen(const QString& name);
    void _takeLine(const QByteArray& line);

    QString dataDir_;
    std::unique_ptr<QLockFile> lock_;
    // Declared after the lock: its socket goes before the folder is let go.
    std::unique_ptr<LocalDoorbell> doorbell_;
};

}  // namespace mirelo::host
