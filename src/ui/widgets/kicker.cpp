/*
 * Shows its text in upper case while the accessible name keeps the text as it was given.
 */
#include "ui/widgets/kicker.h"

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

Kicker::Kicker(const QString& text, QWidget* parent) : TextLabel(parent) {
    setStyleRole(*this, "kicker");
    setWordWrap(true);
    setKickerText(text);
}

void Kicker::setKickerText(const QString& text) {
    setText(text.toUpper());
    setAccessibleName(text);
}

}  // namespace mirelo::ui
