#pragma once

#include <qcoro/qcorotask.h>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>

#include "ui/widgets/busy_button.h"

namespace mirelo::core {
class AppState;
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

// What one save asks for besides the operation itself. Only `page` and `where` are needed.
struct SaveFeedback {
    // The screen that asked. Messages show only while it is on screen; `showBusy` and `finished`
    // run only while it exists.
    QPointer<QWidget> page;
    // Names the operation in the log.
    const char* where = "";
    // Disabled while the operation runs; pressed again meanwhile, it starts nothing.
    QPointer<BusyButton> button;
    // For controls other than one button: true when the operation starts, false when it ends.
    std::function<void(bool busy)> showBusy;
    // The text key shown when the operation succeeded; empty shows nothing.
    QString doneKey;
    // Runs last, once the operation ended; `saved` tells how.
    std::function<void(bool saved)> finished;
    // The text for a failure, when it is not the usual one (see saveFailureText).
    std::function<QString(const std::exception_ptr&, const core::CopyText&)> failureText;
};

using StateOperation = std::function<QCoro::Task<>()>;

// A state operation whose result the screen does not need.
template <typename T>
QCoro::Task<> withoutResult(QCoro::Task<T> operation) {
    co_await std::move(operation);
}

// Runs the state operation `start` makes, with the feedback a person expects: the busy button
// greys meanwhile, a failure is logged once (where and why, never what the person wrote) and told
// by its text, success by `doneKey`'s text. Nothing escapes. True when the operation succeeded.
QCoro::Task<bool> saveWithFeedback(core::AppState& state, StateOperation start,
                                   SaveFeedback feedback);

// The same, without waiting for it.
void startSaveWithFeedback(core::AppState& state, StateOperation start, SaveFeedback feedback);

// Shows `text` in a message bar, but only while `page` is on screen.
void tellIfShown(QWidget* page, const QString& text);

// A refusal's own text, or the fixed "could not be saved on this device" text for anything else.
QString saveFailureText(const std::exception_ptr& failure, const core::CopyText& lookup);

}  // namespace mirelo::ui
