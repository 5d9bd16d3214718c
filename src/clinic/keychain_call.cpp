/*
 * Runs one keychain job against a timer and resumes the waiting coroutine when the first of them
 * ends. Both signals lead to _settle, which stores the outcome and queues _resumeWaiter; Settled
 * ties the coroutine to that state.
 */
#include "clinic/keychain_call.h"

#include <QTimer>
#include <utility>

namespace mirelo::clinic {

class KeychainCall::Settled {
  public:
    explicit Settled(KeychainCall& call) : call_(call) {}
    bool await_ready() const { return call_.settled_; }
    void await_suspend(std::coroutine_handle<> waiting) { call_.waiting_ = waiting; }
    // Returns a copy, because the call that holds the outcome is about to be deleted.
    std::optional<KeychainOutcome> await_resume() const { return call_.outcome_; }

  private:
    KeychainCall& call_;
};

KeychainCall::KeychainCall(QKeychain::Job* job, std::chrono::milliseconds limit)
    : limit_(new QTimer(this)) {
    job->setAutoDelete(true);
    // With the call as context object, Qt drops this connection when the call goes, so a job that
    // ends later has no receiver here.
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* finished) {
        KeychainOutcome result{.error = finished->error(), .errorString = finished->errorString()};
        if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
            result.text = read->textData();
        }
        _settle(result);
    });
    limit_->setSingleShot(true);
    connect(limit_, &QTimer::timeout, this, [this] { _settle(std::nullopt); });
    limit_->start(limit);
    job->start();
}

QCoro::Task<std::optional<KeychainOutcome>> KeychainCall::run(QKeychain::Job* job,
                                                              std::chrono::milliseconds limit) {
    auto* call = new KeychainCall(job, limit);
    co_return co_await Settled(*call);
}

void KeychainCall::_settle(std::optional<KeychainOutcome> outcome) {
    // The job may still end between the timeout and the queued resume; the first outcome stands.
    if (settled_) {
        return;
    }
    settled_ = true;
    limit_->stop();
    outcome_ = std::move(outcome);
    QMetaObject::invokeMethod(this, &KeychainCall::_resumeWaiter, Qt::QueuedConnection);
}

void KeychainCall::_resumeWaiter() {
    deleteLater();  // whatever the waiter does next, this call stays until the loop comes back
    if (waiting_) {
        std::exchange(waiting_, {}).resume();
    }
}

}  // namespace mirelo::clinic
