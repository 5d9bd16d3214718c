#pragma once

namespace mirelo::core {
class LanguageTexts;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;

// What the kit's pages need of the app: its texts in the person's language, and its icons.
struct KitScope {
    const core::LanguageTexts& texts;
    const AppAssets& assets;
};

}  // namespace mirelo::ui
