#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace mirelo::ui {

struct AppScope;

// Asks, over the window of `parent`, whether the clinic link should be removed. True only when
// the person chose "Disconnect"; Cancel, Escape or a click beside the dialog count as no.
QCoro::Task<bool> confirmClinicDisconnect(QWidget* parent, const AppScope& scope);

}  // namespace mirelo::ui
