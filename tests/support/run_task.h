#pragma once

#include <qcoro/qcorotask.h>
#include <QEventLoop>
#include <QTest>
#include <QTimer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace mirelo::test {
namespace detail {

template <typename T>
struct TaskOutcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr failure;
    bool done = false;
    QEventLoop* loop = nullptr;
};

// Shares the outcome with the caller, so a task that ends after the caller gave up on it writes
// into memory that is still there.
template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            outcome->value = co_await std::move(task);
        }
    } catch (...) {
        outcome->failure = std::current_exception();
    }
    outcome->done = true;
    if (outcome->loop != nullptr) {
        outcome->loop->quit();
    }
}

}  // namespace detail

// Runs a task to its end on this thread and hands back its result. A failure is rethrown here
// (QCoro::waitFor would wait forever on one), and a task still running after `timeoutMs` fails
// the caller instead of hanging the run.
template <typename T>
T runTask(QCoro::Task<T> task, int timeoutMs = 30000) {
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    auto settling = detail::settle(std::move(task), outcome);
    if (!outcome->done) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
        outcome->loop = &loop;
        loop.exec();
        outcome->loop = nullptr;
    }
    if (!outcome->done) {
        throw std::runtime_error("the task did not finish in time");
    }
    if (outcome->failure) {
        std::rethrow_exception(outcome->failure);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome->value);
    }
}

// Runs the event loop (posted events, deferred deletes, timers) until `condition` holds or
// `timeoutMs` has passed; true when it holds. Polls, so a slow machine only makes it wait longer.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    return QTest::qWaitFor(condition, timeoutMs);
}

}  // namespace mirelo::test
