#include "ui/data/copy_restore.h"

#include "core/app_state.h"
#include "ui/data/copy_texts.h"
#include "ui/save_with_feedback.h"

namespace mirelo::ui {

QCoro::Task<bool> restoreCopyTelling(QPointer<QWidget> context, core::AppState& state,
                                     core::StateCopyInfo copy) {
    const QDateTime takenAt = copy.takenAt;
    co_return co_await saveWithFeedback(
        state, [&state, id = copy.id] { return state.restoreCopy(id); },
        {.page = context,
         .where = "restoreCopy",
         .finished = [context, &state, takenAt](bool restored) {
             if (!restored) {
                 return;
             }
             const core::CopyText lookup = state.copy();
             tellIfShown(context,
                         lookup.t(QStringLiteral("dataRestored"),
                                  {{QStringLiteral("date"), copyMomentText(takenAt, lookup)}}));
         }});
}

}  // namespace mirelo::ui
