#pragma once

#include <QPointer>
#include <chrono>
#include <coroutine>

class QNetworkReply;
class QTimer;

namespace mirelo::clinic {

// Awaits the end of a reply within a time limit; past the limit the reply is aborted and the
// result says it timed out. The waiting coroutine always resumes in a later turn of the event
// loop, never inside the reply's or the timer's own signals, so whatever it releases after it
// resumes (the reply, its manager, the whole client) is no longer on the stack.
class FinishedReply {
  public:
    FinishedReply(QNetworkReply* reply, std::chrono::milliseconds limit);

    bool await_ready() const;
    void await_suspend(std::coroutine_handle<> waiting);
    // True when the limit passed before the answer came.
    bool await_resume() const;

  private:
    QNetworkReply* reply_;
    std::chrono::milliseconds limit_;
    QPointer<QTimer> timer_;
};

}  // namespace mirelo::clinic
