/*
 * Parses a feeling's colour text; text Qt cannot read gives an invalid colour.
 */
#include "ui/wellbeing/feeling_color.h"

#include "core/feelings.h"

namespace mirelo::ui {

QColor feelingColor(const core::Feeling& feeling) {
    return QColor::fromString(QLatin1String(feeling.color));
}

}  // namespace mirelo::ui
