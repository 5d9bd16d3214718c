#pragma once

#include <QWidget>

class QLabel;

namespace mirelo::ui {

class AppCheckBox;

// A check box beside a text that wraps over as many lines as it needs; a click on the text
// toggles the box too. The box carries the text as its accessible name.
class CheckBoxRow : public QWidget {
    Q_OBJECT

  public:
    explicit CheckBoxRow(QWidget* parent = nullptr);

    void setText(const QString& text);
    AppCheckBox* box() const { return box_; }
    QLabel* label() const { return label_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    AppCheckBox* box_;
    QLabel* label_;
};

}  // namespace mirelo::ui
