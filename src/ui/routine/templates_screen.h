#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"

class QWidget;

namespace mirelo::ui {

class TemplatesOrvanePage;

// The templates page, fed from the state: whether there are tasks is worked out again on every
// change, and using a template applies it to the state.
TemplatesOrvanePage* templatesOrvaneRoute(const AppScope& scope);

// Pushes the templates page on the window's page stack; completes once it has been closed.
QCoro::Task<> openTemplatesScreen(QWidget* context, AppScope scope);

}  // namespace mirelo::ui
