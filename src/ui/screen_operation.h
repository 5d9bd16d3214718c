#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

// Starts a state operation that a screen asked for, without waiting for it. When it fails, and the
// screen is still shown, the person is told in a message bar: a refusal by its key's text, any
// other failure (the change did not reach the disk) by the saveFailed text. Nothing escapes.
void startScreenOperation(QWidget& screen, core::AppState& state, QCoro::Task<> operation,
                          const char* name);

}  // namespace mirelo::ui
