#include "clinic/http_plugin/finished_reply.h"

#include <QNetworkReply>
#include <QTimer>

namespace mirelo::clinic {
namespace {

constexpr const char* kTimedOutProperty = "mireloTimedOut";

}  // namespace

FinishedReply::FinishedReply(QNetworkReply* reply, std::chrono::milliseconds limit)
    : reply_(reply), limit_(limit) {}

bool FinishedReply::await_ready() const {
    return reply_->isFinished();
}

void FinishedReply::await_suspend(std::coroutine_handle<> waiting) {
    // Queued: abort() emits finished() on its own stack.
    QObject::connect(
        reply_, &QNetworkReply::finished, reply_, [waiting] { waiting.resume(); },
        Qt::QueuedConnection);
    timer_ = new QTimer(reply_);  // goes with the reply
    timer_->setSingleShot(true);
    QObject::connect(timer_, &QTimer::timeout, reply_, [reply = reply_] {
        // The abort waits for the next turn too, off the timer's own signal.
        QMetaObject::invokeMethod(
            reply,
            [reply] {
                if (!reply->isFinished()) {
                    reply->setProperty(kTimedOutProperty, true);
                    reply->abort();
                }
            },
            Qt::QueuedConnection);
    });
    timer_->start(limit_);
}

bool FinishedReply::await_resume() const {
    if (timer_ != nullptr) {
        timer_->stop();
    }
    return reply_->property(kTimedOutProperty).toBool();
}

}  // namespace mirelo::clinic
