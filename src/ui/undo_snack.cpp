#include "ui/undo_snack.h"

#include <QPointer>
#include <QWidget>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "ui/routine/task_failure_text.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

QCoro::Task<> runUndoable(QPointer<QWidget> context, core::AppState& state, QCoro::Task<> operation,
                          quint64 change, QString doneText) {
    try {
        co_await std::move(operation);
    } catch (const std::exception& error) {
        if (context != nullptr && context->isVisible()) {
            showAppSnack(context, taskFailureText(state.copy(), error));
        }
        co_return;
    }
    if (context != nullptr && context->isVisible()) {
        offerUndo(context, state, change, doneText);
    }
}

QCoro::Task<> runUndo(QPointer<QWidget> context, core::AppState& state, quint64 change) {
    try {
        co_await state.undoChange(change);
    } catch (const std::exception& error) {
        core::reportDetachedFailure("undoChange", &error);
        if (context != nullptr && context->isVisible()) {
            showAppSnack(context, taskFailureText(state.copy(), error));
        }
    }
}

}  // namespace

void startUndoable(QWidget& context, core::AppState& state,
                   const std::function<QCoro::Task<>()>& start, const QString& doneText,
                   const char* name) {
    const quint64 before = state.lastUndoableChange();
    // The operation registers its change before its first wait, that is, before start() returns.
    QCoro::Task<> operation = start();
    const quint64 change = state.lastUndoableChange();
    core::startDetached(runUndoable(QPointer<QWidget>(&context), state, std::move(operation),
                                    change != before ? change : 0, doneText),
                        name);
}

void offerUndo(QWidget* context, core::AppState& state, quint64 change, const QString& text) {
    if (change == 0) {
        showAppSnack(context, text);
        return;
    }
    QPointer<QWidget> where(context);
    showAppSnack(context, text, state.copy().t(QStringLiteral("undo")), [where, &state, change] {
        core::startDetached(runUndo(where, state, change), "undoChange");
    });
}

}  // namespace mirelo::ui
