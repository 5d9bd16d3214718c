#pragma once

#include <QString>

#include "ui/save_with_feedback.h"

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

// Saves as saveWithFeedback does a routine operation whose change one click can take back: once
// it is saved, and while the page is on screen, `doneText` shows with an "Undo" action.
void startUndoable(core::AppState& state, StateOperation start, const QString& doneText,
                   SaveFeedback feedback);

}  // namespace mirelo::ui
