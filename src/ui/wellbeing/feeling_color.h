#pragma once

#include <QColor>

namespace mirelo::core {
struct Feeling;
}  // namespace mirelo::core

namespace mirelo::ui {

// The colour a feeling is shown in: its icon, its tile and its preview.
QColor feelingColor(const core::Feeling& feeling);

}  // namespace mirelo::ui
