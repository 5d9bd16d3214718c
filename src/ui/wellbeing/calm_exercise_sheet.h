#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace mirelo::core {
class CopyText;
struct CalmExercise;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;

// Opens the exercise's numbered steps in a bottom sheet over the window of `context`; completes
// when the sheet has closed.
QCoro::Task<> showCalmExercise(QWidget* context, const core::CalmExercise& exercise,
                               const core::CopyText& copy, const AppAssets& assets);

}  // namespace mirelo::ui
