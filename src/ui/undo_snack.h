#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <QtGlobal>
#include <functional>

class QWidget;

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

// Starts the routine operation `start` makes, whose change one click can take back. When it is
// saved and `context` is still shown, `doneText` shows with an "Undo" action; a failure is told
// instead. Nothing escapes.
void startUndoable(QWidget& context, core::AppState& state,
                   const std::function<QCoro::Task<>()>& start, const QString& doneText,
                   const char* name);

// Shows `text` on `context`'s screen with an "Undo" action that takes back `change`; just the text
// when there is nothing to take back (change 0).
void offerUndo(QWidget* context, core::AppState& state, quint64 change, const QString& text);

}  // namespace mirelo::ui
