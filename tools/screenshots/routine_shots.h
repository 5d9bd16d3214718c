#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace mirelo::ui {
class AppRoot;
class MireloHome;
}  // namespace mirelo::ui

// Saves `widget` as the picture of `screen` (the caller adds the language and the width).
using SaveShot = std::function<void(QWidget& widget, const QString& screen)>;

// The add-task form with each schedule's field, the task editor, the time and date pickers, and
// the templates page with its confirmation, all over the home shell of `root`.
void shootRoutineScreens(mirelo::ui::AppRoot& root, mirelo::ui::MireloHome& home,
                         const SaveShot& save, bool wide);
