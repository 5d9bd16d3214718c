#pragma once

namespace mirelo::ui {

// Makes every drop-down of the application read as its label, with the chosen entry as its
// value; the toolkit's own reads the chosen entry as the name on Linux, so a person hears
// "Weekly" instead of "Schedule". Called once; later calls do nothing.
void installComboBoxAccessibility();

}  // namespace mirelo::ui
