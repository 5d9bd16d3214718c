#pragma once

#include <QCheckBox>

namespace mirelo::ui {

// A check box in the theme's look: an outlined square that fills with the primary colour and a
// white tick when checked, and a state layer on hover and on keyboard focus. Space or Enter
// toggles it.
class AppCheckBox : public QCheckBox {
    Q_OBJECT

  public:
    explicit AppCheckBox(const QString& text = {}, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace mirelo::ui
