#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"

class QWidget;

namespace mirelo::ui {

// Tells the person that this start could not read all of their data and where the file as it was
// is kept, and offers the newest automatic copy: restored when they choose it, else they go on
// with what was read. Shown over `anchor`; nothing escapes.
QCoro::Task<> showDataDamageNotice(QWidget* anchor, AppScope scope);

}  // namespace mirelo::ui
