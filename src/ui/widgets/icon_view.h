#pragma once

#include <QIcon>
#include <QWidget>

namespace mirelo::ui {

// An icon drawn at a fixed square size, sharp at any pixel ratio.
class IconView : public QWidget {
    Q_OBJECT

  public:
    explicit IconView(const QIcon& icon, int size, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon);
    const QIcon& icon() const { return icon_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon icon_;
};

}  // namespace mirelo::ui
