/*
 * Blocks the caller until a coroutine finishes, running a local event loop meanwhile, and rethrows
 * its exception.
 */
#include "core/run_to_end.h"

#include <QEventLoop>
#include <exception>

namespace mirelo::core {
namespace {

QCoro::Task<> settle(QCoro::Task<> task, std::exception_ptr& failure, bool& done,
                     QEventLoop& loop) {
    try {
        co_await std::move(task);
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
    loop.quit();
}

}  // namespace

void runToEnd(QCoro::Task<> task) {
    std::exception_ptr failure;
    bool done = false;
    QEventLoop loop;
    settle(std::move(task), failure, done, loop);
    // A task that never suspends has already called quit, which a loop not yet running ignores;
    // exec would then wait forever.
    if (!done) {
        loop.exec();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace mirelo::core
