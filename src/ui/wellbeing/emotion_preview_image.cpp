/*
 * Paints a fixed square with a faint fill and a stronger border, both made from the feeling's
 * colour, and the picture on top. setFeeling stores the colour and picture together and asks for
 * the repaint that shows them.
 */
#include "ui/wellbeing/emotion_preview_image.h"

#include <QPainter>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr float kFillAlpha = 0.08F;
constexpr float kBorderAlpha = 0.24F;
constexpr int kInset = 8;

}  // namespace

EmotionPreviewImage::EmotionPreviewImage(QWidget* parent) : QWidget(parent) {
    setFixedSize(kSide, kSide);
}

void EmotionPreviewImage::setFeeling(const QColor& color, const QPixmap& picture) {
    color_ = color;
    picture_ = picture;
    update();
}

void EmotionPreviewImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QColor fill = color_;
    fill.setAlphaF(kFillAlpha);
    QColor border = color_;
    border.setAlphaF(kBorderAlpha);
    painter.setPen(QPen(border, metrics::borderWidth));
    painter.setBrush(fill);
    // The half-pixel inset centres the stroke on the edge pixels, so a border one pixel wide is
    // not cut off.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), metrics::cornerRadius,
                            metrics::cornerRadius);
    if (!picture_.isNull()) {
        // Scales the picture to 138 - 2 * 8 = 122 pixels a side.
        painter.drawPixmap(rect().adjusted(kInset, kInset, -kInset, -kInset), picture_);
    }
}

}  // namespace mirelo::ui
