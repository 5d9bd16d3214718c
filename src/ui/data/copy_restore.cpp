#include "ui/data/copy_restore.h"

#include "core/app_state.h"
#include "core/detached_task.h"
#include "ui/data/copy_texts.h"
#include "ui/routine/task_failure_text.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {

QCoro::Task<bool> restoreCopyTelling(QPointer<QWidget> context, core::AppState& state,
                                     core::StateCopyInfo copy) {
    QString message;
    bool restored = false;
    try {
        co_await state.restoreCopy(copy.id);
        restored = true;
        const core::CopyText lookup = state.copy();
        message = lookup.t(QStringLiteral("dataRestored"),
                           {{QStringLiteral("date"), copyMomentText(copy.takenAt, lookup)}});
    } catch (const core::AppActionException& refusal) {
        message = state.copy().t(refusal.messageKey());
    } catch (const std::exception& error) {
        core::reportDetachedFailure("restoreCopy", &error);
        message = taskFailureText(state.copy(), error);
    }
    if (context != nullptr) {
        showAppSnack(context, message);
    }
    co_return restored;
}

}  // namespace mirelo::ui
