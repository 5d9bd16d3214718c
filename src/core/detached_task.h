#pragma once

#include <qcoro/qcorotask.h>
#include <exception>

namespace mirelo::core {

void reportDetachedFailure(const char* what, const std::exception* error);

// Starts a task nobody waits for. An escaped failure becomes one line on standard error and never
// ends the program.
template <typename T>
void startDetached(QCoro::Task<T> task, const char* what) {
    [](QCoro::Task<T> running, const char* name) -> QCoro::Task<> {
        try {
            co_await std::move(running);
        } catch (const std::exception& error) {
            reportDetachedFailure(name, &error);
        } catch (...) {
            reportDetachedFailure(name, nullptr);
        }
    }(std::move(task), what);
}

}  // namespace mirelo::core
