/*
 * Sets up a text label as a wrapping title, with its initial text as accessible name.
 */
#include "ui/widgets/section_title.h"

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

SectionTitle::SectionTitle(const QString& text, QWidget* parent) : TextLabel(text, parent) {
    setStyleRole(*this, "sectionTitle");
    setWordWrap(true);
    setAccessibleName(text);
}

}  // namespace mirelo::ui
