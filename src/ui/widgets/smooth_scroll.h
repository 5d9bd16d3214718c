#pragma once

class QScrollArea;
class QWidget;

namespace mirelo::ui {

// Scrolls `area` with a short glide until `target` (inside it) is in view, its top first when it
// is taller than the view. Keyboard focus stays where it is. Nothing moves when it is in view.
void scrollSmoothlyIntoView(QScrollArea& area, QWidget& target);

}  // namespace mirelo::ui
