#pragma once

#include <QTimer>
#include <QWidget>

namespace mirelo::ui {

// An indeterminate circular progress indicator in the primary colour; it turns while shown.
class Spinner : public QWidget {
    Q_OBJECT

  public:
    explicit Spinner(QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    QTimer timer_;
    int step_ = 0;
};

}  // namespace mirelo::ui
