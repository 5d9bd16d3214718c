#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace mirelo::ui {

// The picture of the current feeling in a square tinted with the feeling's colour; the square
// stays empty when there is no picture.
class EmotionPreviewImage : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kSide = 138;

    explicit EmotionPreviewImage(QWidget* parent = nullptr);

    void setFeeling(const QColor& color, const QPixmap& picture);
    bool showsPicture() const { return !picture_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor color_;
    QPixmap picture_;
};

}  // namespace mirelo::ui
