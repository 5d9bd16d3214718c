#pragma once

#include "ui/widgets/text_label.h"

namespace mirelo::core {
class LanguageTexts;
}  // namespace mirelo::core

namespace mirelo::ui {

// The credit line at the foot of every page, in the current language.
class BrandFooter : public TextLabel {
    Q_OBJECT

  public:
    explicit BrandFooter(const core::LanguageTexts& texts, QWidget* parent = nullptr);

  private:
    void refresh();

    const core::LanguageTexts& texts_;
};

}  // namespace mirelo::ui
