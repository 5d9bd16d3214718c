#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"

class QWidget;

namespace mirelo::ui {

class EvolutionPage;

// The progress page, fed from the state and rebuilt after each of its changes.
EvolutionPage* evolutionRoute(const AppScope& scope);

// Pushes the progress page ("Evolução") on the window's page stack; completes once it has been
// closed.
QCoro::Task<> openEvolutionScreen(QWidget* context, AppScope scope);

}  // namespace mirelo::ui
