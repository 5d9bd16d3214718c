#pragma once

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QWidget>

#include "core/state_copies.h"

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

// Restores `copy` and tells the outcome while `context` is on screen, whatever it is: restored,
// refused (with the reason) or not saved. True when restored. Nothing escapes.
QCoro::Task<bool> restoreCopyTelling(QPointer<QWidget> context, core::AppState& state,
                                     core::StateCopyInfo copy);

}  // namespace mirelo::ui
