#pragma once

#include "ui/widgets/text_label.h"

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

// The credit line at the foot of every page, in the current language.
class BrandFooter : public TextLabel {
    Q_OBJECT

  public:
    explicit BrandFooter(core::AppState& state, QWidget* parent = nullptr);

  private:
    void refresh();

    core::AppState& state_;
};

}  // namespace mirelo::ui
