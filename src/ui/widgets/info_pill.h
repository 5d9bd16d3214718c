#pragma once

#include <QFrame>

class QLabel;

namespace mirelo::ui {

class AppAssets;

// A compact box: an icon, then a small label above its value.
class InfoPill : public QFrame {
    Q_OBJECT

  public:
    InfoPill(const AppAssets& assets, const QString& iconName, const QString& label,
             const QString& value, QWidget* parent = nullptr);

    void setLabel(const QString& label);
    void setValue(const QString& value);
    QLabel* valueLabel() const { return value_; }

    // Wide enough for the label and the value on one line each: a wrapping label alone asks for
    // a narrow column and would break a short date with room to spare.
    QSize sizeHint() const override;

  private:
    QLabel* label_;
    QLabel* value_;
};

}  // namespace mirelo::ui
