#pragma once

#include <qcoro/qcorotask.h>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace mirelo::core {

namespace detail {

// Suspends until the next turn of the event loop; never resumes once `owner` is gone.
class NextTurnFor {
  public:
    explicit NextTurnFor(QPointer<QObject> owner) : owner_(std::move(owner)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiting) {
        if (owner_ != nullptr) {
            QMetaObject::invokeMethod(
                owner_, [waiting] { waiting.resume(); }, Qt::QueuedConnection);
        }
    }
    void await_resume() const noexcept {}

  private:
    QPointer<QObject> owner_;
};

}  // namespace detail

// Awaits `task` for `owner`. A task that had to wait hands its result or failure to the caller in
// a later turn of the event loop, away from the signal that ended the wait, and not at all when
// the owner has been destroyed meanwhile (the app quit while a request was out). A task that
// finished at once goes straight on.
template <typename T>
QCoro::Task<T> resumedFor(QObject& ownerObject, QCoro::Task<T> task) {
    const QPointer<QObject> owner(&ownerObject);
    const bool waits = !task.isReady();
    std::optional<T> result;
    std::exception_ptr failure;
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        failure = std::current_exception();
    }
    if (waits) {
        co_await detail::NextTurnFor(owner);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return std::move(*result);
}

inline QCoro::Task<> resumedFor(QObject& ownerObject, QCoro::Task<> task) {
    const QPointer<QObject> owner(&ownerObject);
    const bool waits = !task.isReady();
    std::exception_ptr failure;
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    if (waits) {
        co_await detail::NextTurnFor(owner);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace mirelo::core
