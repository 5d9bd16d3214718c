#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"

class QWidget;

namespace mirelo::ui {

// Pushes the tools page on the window's page stack, titled in the person's language; completes
// once it has been closed.
QCoro::Task<> openToolsScreen(QWidget* context, AppScope scope);

}  // namespace mirelo::ui
