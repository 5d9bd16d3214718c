#pragma once

#include <qcoro/qcorotask.h>

#include "core/copy_text.h"

class QWidget;

namespace mirelo::ui {

class AppAssets;

// Asks before the default routine replaces the tasks, saying that the day history (what the
// progress charts and the report are made from) goes too. True only for an explicit yes.
QCoro::Task<bool> confirmRoutineReset(QWidget* anchor, const AppAssets& assets,
                                      const core::CopyText& lookup);

}  // namespace mirelo::ui
