#include "ui/undo_snack.h"

#include <memory>

#include "core/app_state.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

// Shows `text` with an "Undo" action that takes back `change`; just the text when there is
// nothing to take back (change 0).
void offerUndo(QWidget* page, core::AppState& state, quint64 change, const QString& text) {
    if (change == 0) {
        showAppSnack(page, text);
        return;
    }
    const QPointer<QWidget> where(page);
    showAppSnack(page, text, state.copy().t(QStringLiteral("undo")), [where, &state, change] {
        startSaveWithFeedback(state,
                              [&state, change] { return withoutResult(state.undoChange(change)); },
                              {.page = where, .where = "undoChange"});
    });
}

}  // namespace

void startUndoable(core::AppState& state, StateOperation start, const QString& doneText,
                   SaveFeedback feedback) {
    auto change = std::make_shared<quint64>(0);
    // The operation registers its change before its first wait, that is, before start() returns.
    StateOperation registering = [&state, start = std::move(start), change] {
        const quint64 before = state.lastUndoableChange();
        QCoro::Task<> operation = start();
        const quint64 after = state.lastUndoableChange();
        *change = after != before ? after : 0;
        return operation;
    };
    feedback.finished = [page = feedback.page, &state, change, doneText,
                         then = std::move(feedback.finished)](bool saved) {
        if (saved && page != nullptr && page->isVisible()) {
            offerUndo(page, state, *change, doneText);
        }
        if (then) {
            then(saved);
        }
    };
    startSaveWithFeedback(state, std::move(registering), std::move(feedback));
}

}  // namespace mirelo::ui
