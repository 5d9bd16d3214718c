#pragma once

#include "ui/widgets/modal_overlay.h"

class QScrollArea;
class QVBoxLayout;

namespace mirelo::ui {

// A modal sheet that rises from the bottom of the window with a drag handle on top; its parts go
// in body() and scroll when taller than the window allows.
class BottomSheet : public ModalOverlay {
    Q_OBJECT

  public:
    explicit BottomSheet(QWidget* anchor);

    QVBoxLayout* body() const { return body_; }

  protected:
    QRect panelGeometry(const QRect& area) const override;

  private:
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* body_;
};

}  // namespace mirelo::ui
