/*
 * Paints a filled circle of fixed size with a centred icon, text or both on it. The setters store
 * what to show and ask for a repaint; colours go through themeColor() at paint time.
 */
#include "ui/widgets/round_badge.h"

#include <QPainter>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

RoundBadge::RoundBadge(int diameter, QRgb background, QWidget* parent)
    : QWidget(parent), background_(background) {
    setFixedSize(diameter, diameter);
    setFont(themeFont(TextStyle::labelLarge, 800));
}

void RoundBadge::setIcon(const QIcon& icon, int iconSize) {
    icon_ = icon;
    iconSize_ = iconSize;
    update();
}

void RoundBadge::setText(const QString& text, QRgb color) {
    text_ = text;
    textColor_ = color;
    update();
}

void RoundBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeColor(background_));
    painter.drawEllipse(rect());
    // Icon and text are independent: setting one does not clear the other, and with both set the
    // text is drawn over the icon.
    if (!icon_.isNull()) {
        icon_.paint(&painter, QRect((width() - iconSize_) / 2, (height() - iconSize_) / 2,
                                    iconSize_, iconSize_));
    }
    if (!text_.isEmpty()) {
        painter.setPen(themeColor(textColor_));
        painter.drawText(rect(), Qt::AlignCenter, text_);
    }
}

}  // namespace mirelo::ui
