#pragma once

#include <QIcon>
#include <QWidget>

namespace mirelo::ui {

// An icon centred in a circle of its own colour at a low opacity.
class TintedIconBadge : public QWidget {
    Q_OBJECT

  public:
    TintedIconBadge(const QIcon& icon, const QColor& tint, int diameter, int iconSize,
                    QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QIcon icon_;
    QColor fill_;
    int iconSize_;
};

}  // namespace mirelo::ui
