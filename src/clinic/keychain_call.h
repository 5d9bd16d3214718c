#pragma once

#include <qcoro/qcorotask.h>
#include <qt6keychain/keychain.h>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>
#include <optional>

namespace mirelo::clinic {

struct KeychainOutcome {
    QKeychain::Error error = QKeychain::NoError;
    QString errorString;
    QString text;  // what a read job found
};

// One secret-store job raced against a time limit. The job is started here and never deleted
// here: it removes itself whenever it ends, and once this call is gone a late end reaches nothing.
class KeychainCall final : public QObject {
    Q_OBJECT

  public:
    KeychainCall(QKeychain::Job* job, std::chrono::milliseconds limit);

    // The job's outcome, or none when the limit passed first.
    QCoro::Task<std::optional<KeychainOutcome>> outcome();

  signals:
    void settled();

  private:
    void _settle(std::optional<KeychainOutcome> outcome);

    QTimer limit_;
    bool settled_ = false;
    std::optional<KeychainOutcome> outcome_;
};

}  // namespace mirelo::clinic
