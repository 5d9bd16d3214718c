#pragma once

#include "ui/widgets/text_label.h"

namespace mirelo::ui {

// The small upper-case heading above a screen's title.
class Kicker : public TextLabel {
    Q_OBJECT

  public:
    explicit Kicker(const QString& text = {}, QWidget* parent = nullptr);
    void setKickerText(const QString& text);
};

}  // namespace mirelo::ui
