#pragma once

#include <QObject>

class QSocketNotifier;

namespace mirelo::host {

// Turns the system's polite requests to end (SIGTERM at logout or shutdown, SIGINT, SIGHUP) into
// a signal on the event loop, so the program can finish what it is sending first. Where there
// are no such signals (Windows), it never fires. One per process.
class TerminationRequests final : public QObject {
    Q_OBJECT

  public:
    explicit TerminationRequests(QObject* parent = nullptr);
    ~TerminationRequests() override;

  signals:
    void requested();

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace mirelo::host
