#pragma once

#include <qcoro/qcorotask.h>
#include <qt6keychain/keychain.h>
#include <QObject>
#include <QString>
#include <chrono>
#include <coroutine>
#include <optional>

class QTimer;

namespace mirelo::clinic {

struct KeychainOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;  // what a read job found
};

// One secret-store job raced against a time limit. The job is started here and never deleted
// here: it removes itself whenever it ends, and once the call has settled a late end reaches
// nothing. The waiting coroutine resumes in a later turn of the event loop, never inside the
// job's or the timer's signals; the call lets itself go after that.
class KeychainCall final : public QObject {
  public:
    // The job's outcome, or none when the limit passed first.
    static QCoro::Task<std::optional<KeychainOutcome>> run(QKeychain::Job* job,
                                                           std::chrono::milliseconds limit);

  private:
    class Settled;

    KeychainCall(QKeychain::Job* job, std::chrono::milliseconds limit);
    void _settle(std::optional<KeychainOutcome> outcome);
    void _resumeWaiter();

    QTimer* limit_;
    bool settled_ = false;
    std::optional<KeychainOutcome> outcome_;
    std::coroutine_handle<> waiting_;
};

}  // namespace mirelo::clinic
