/*
 * Awaits an operation for a screen that does not wait for it, and turns an exception into a text
 * key. A refusal brings its own key and is not logged; other failures are logged and share one
 * key.
 */
#include "ui/screen_operation.h"

#include <QPointer>
#include <QWidget>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

QCoro::Task<> runReported(QPointer<QWidget> screen, core::AppState& state, QCoro::Task<> operation,
                          const char* name) {
    QString key;
    try {
        co_await std::move(operation);
        co_return;
    } catch (const core::AppActionException& refusal) {
        key = refusal.messageKey();
    } catch (const std::exception& error) {
        core::reportDetachedFailure(name, &error);
        key = QStringLiteral("saveFailed");
    } catch (...) {
        core::reportDetachedFailure(name, nullptr);
        key = QStringLiteral("saveFailed");
    }
    // The screen may have been deleted or hidden during the wait. The guarded pointer is then
    // null, or the visibility test fails, and nothing is shown.
    if (screen != nullptr && screen->isVisible()) {
        showAppSnack(screen, state.copy().t(key));
    }
}

}  // namespace

void startScreenOperation(QWidget& screen, core::AppState& state, QCoro::Task<> operation,
                          const char* name) {
    core::startDetached(runReported(QPointer<QWidget>(&screen), state, std::move(operation), name),
                        name);
}

}  // namespace mirelo::ui
