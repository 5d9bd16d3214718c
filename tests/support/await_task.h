#pragma once

#include <qcoro/qcorotask.h>
#include <QTest>
#include <exception>
#include <optional>

namespace mirelo::test {

namespace detail {

template <typename T>
QCoro::Task<std::optional<T>> capture(QCoro::Task<T> task, std::exception_ptr* failure) {
    try {
        co_return co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return std::nullopt;
}

inline QCoro::Task<bool> captureVoid(QCoro::Task<> task, std::exception_ptr* failure) {
    try {
        co_await std::move(task);
    } catch (...) {
        *failure = std::current_exception();
    }
    co_return true;
}

}  // namespace detail

// Runs a task to its end on a nested event loop and hands back its result or rethrows its failure
// (a bare QCoro::waitFor never returns when the task throws).
template <typename T>
T awaitTask(QCoro::Task<T> task) {
    std::exception_ptr failure;
    std::optional<T> result = QCoro::waitFor(detail::capture(std::move(task), &failure));
    if (failure) {
        std::rethrow_exception(failure);
    }
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<> task) {
    std::exception_ptr failure;
    QCoro::waitFor(detail::captureVoid(std::move(task), &failure));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Lets the event loop run until `done` holds; false when it did not within the time.
template <typename Condition>
bool settleUntil(Condition done, int timeoutMs = 10000) {
    return QTest::qWaitFor(done, timeoutMs);
}

}  // namespace mirelo::test
