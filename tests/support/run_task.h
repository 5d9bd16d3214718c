#pragma once

#include <qcoro/qcorotask.h>
#include <QEventLoop>
#include <exception>
#include <optional>
#include <type_traits>

namespace mirelo::test {
namespace detail {

template <typename T>
struct TaskOutcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr failure;
    bool done = false;
};

template <typename T>
QCoro::Task<> settle(QCoro::Task<T> task, TaskOutcome<T>& outcome, QEventLoop& loop) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            outcome.value = co_await std::move(task);
        }
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    outcome.done = true;
    loop.quit();
}

}  // namespace detail

// Runs a task to its end on this thread and hands back its result; a failure is rethrown here
// (QCoro::waitFor would wait forever on one).
template <typename T>
T runTask(QCoro::Task<T> task) {
    QEventLoop loop;
    detail::TaskOutcome<T> outcome;
    auto settling = detail::settle(std::move(task), outcome, loop);
    if (!outcome.done) {
        loop.exec();
    }
    if (outcome.failure) {
        std::rethrow_exception(outcome.failure);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*outcome.value);
    }
}

}  // namespace mirelo::test
