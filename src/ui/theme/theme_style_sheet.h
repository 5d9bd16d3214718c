#pragma once

#include <QString>

namespace mirelo::ui {

// The app's one style sheet, generated from the theme's colours and metrics.
QString generateStyleSheet();

}  // namespace mirelo::ui
