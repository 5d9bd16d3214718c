#pragma once

namespace mirelo::ui {

// Lets screen readers see the buttons of a ChoiceGroup as radio buttons. Safe to call often.
void installChoiceAccessibility();

}  // namespace mirelo::ui
