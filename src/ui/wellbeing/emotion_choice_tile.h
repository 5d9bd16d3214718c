#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QVariantAnimation>

namespace mirelo::ui {

// One feeling to choose: its picture (or, when there is none, its icon) over its label. The
// checked tile takes the feeling's colour; the change animates.
class EmotionChoiceTile : public QAbstractButton {
    Q_OBJECT

  public:
    EmotionChoiceTile(QColor color, QIcon fallbackIcon, QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // True when the picture loaded; the icon stands in otherwise.
    bool showsPicture() const { return !picture_.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    QRect labelRect() const;
    void showSelection(bool selected);

    QColor color_;
    QIcon fallbackIcon_;
    QPixmap picture_;
    qreal selection_ = 0;  // 0 unselected .. 1 selected, animated
    QVariantAnimation animation_;
};

}  // namespace mirelo::ui
