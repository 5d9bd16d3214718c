#pragma once

#include <QWidget>

namespace mirelo::ui {

// A soft shadow laid along the top edge of its parent, as a bar raised above the content casts;
// it lets every click through.
class EdgeShadow : public QWidget {
    Q_OBJECT

  public:
    explicit EdgeShadow(QWidget& parent);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace mirelo::ui
