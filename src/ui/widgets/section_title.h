#pragma once

#include "ui/widgets/text_label.h"

namespace mirelo::ui {

// A screen's or a card's title in the large title style.
class SectionTitle : public TextLabel {
    Q_OBJECT

  public:
    explicit SectionTitle(const QString& text = {}, QWidget* parent = nullptr);
};

}  // namespace mirelo::ui
