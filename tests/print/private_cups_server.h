#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace mirelo::print::test {

// A print service of the test's own: cupsd with its configuration, spool and socket in a
// temporary folder, and two PDF queues that write what they print to a file ("file:" devices).
// The queue named by `queue()` prints; the one named by `refusingQueue()` accepts no jobs.
class PrivateCupsServer {
  public:
    PrivateCupsServer();
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    // Starts the service and points this process's print calls at it; false with the reason
    // when it cannot run here.
    bool start(QString& why);

    static QString queue() { return QStringLiteral("mirelo-test"); }
    static QString refusingQueue() { return QStringLiteral("mirelo-closed"); }
    QString outputFile() const;

    // Waits until the service has finished every job; false when it did not in time.
    bool waitUntilIdle(int milliseconds) const;
    // The pages the service counted for its finished jobs (each copy counts), from its page log.
    int pagesPrinted() const;

  private:
    void writeConfiguration() const;

    QTemporaryDir folder_;
    QProcess daemon_;
};

}  // namespace mirelo::print::test
