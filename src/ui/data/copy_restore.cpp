/*
 * Wraps the state's restoreCopy() in saveWithFeedback and adds the message for success. The answer
 * of the operation is passed on to the caller unchanged.
 */
#include "ui/data/copy_restore.h"

#include "core/app_state.h"
#include "ui/data/copy_texts.h"
#include "ui/save_with_feedback.h"

namespace mirelo::ui {

QCoro::Task<bool> restoreCopyTelling(QPointer<QWidget> context, core::AppState& state,
                                     core::StateCopyInfo copy) {
    // Kept apart so that the message can name the moment of the copy once the restore is over.
    const QDateTime takenAt = copy.takenAt;
    // Named, so that the wait below never holds a temporary.
    StateOperation restore = [&state, id = copy.id] { return state.restoreCopy(id); };
    SaveFeedback feedback{
        .page = context,
        .where = "restoreCopy",
        .finished =
            [context, &state, takenAt](bool restored) {
                if (!restored) {
                    return;
                }
                // Looked up after the restore, so the message follows the state as it is then, not
                // as it was before.
                const core::CopyText lookup = state.copy();
                tellIfShown(context,
                            lookup.t(QStringLiteral("dataRestored"),
                                     {{QStringLiteral("date"), copyMomentText(takenAt, lookup)}}));
            },
    };
    const bool restored = co_await saveWithFeedback(state, std::move(restore), std::move(feedback));
    co_return restored;
}

}  // namespace mirelo::ui
