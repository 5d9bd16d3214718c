#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace mirelo::host {

// A local socket that a later start rings with one short line. On Unix it is a stream socket at
// the temporary folder's path of the name, the user's only, as Qt's local socket makes it, so a
// copy built with Qt's socket and one built with this reach each other; on Windows it is Qt's
// local socket (a named pipe).
class LocalDoorbell final : public QObject {
    Q_OBJECT

  public:
    // A caller whose line is longer, or that sends no line in time, is hung up on.
    static constexpr int kMaxLineBytes = 64;
    static constexpr int kCallerWaitMs = 5000;

    explicit LocalDoorbell(QObject* parent = nullptr);
    ~LocalDoorbell() override;

    // Takes the name over: a socket of that name is what a listener that crashed left.
    bool listen(const QString& name);
    QString errorString() const;

    // Sends one line to the listener of the name: false when there is none, or it takes longer
    // than waitMs to connect or to take the line.
    static bool ring(const QString& name, const QByteArray& line, int waitMs);

  signals:
    // One line, with its line end, as a caller sent it.
    void lineReceived(const QByteArray& line);

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace mirelo::host
