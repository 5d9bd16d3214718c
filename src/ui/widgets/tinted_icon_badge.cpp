/*
 * Paints an icon centred on a pale disc; the constructor fixes the size and the faded colour once,
 * and each paint only reads them.
 */
#include "ui/widgets/tinted_icon_badge.h"

#include <QPainter>

namespace mirelo::ui {
namespace {

constexpr qreal kFillOpacity = 0.12;

}  // namespace

TintedIconBadge::TintedIconBadge(const QIcon& icon, const QColor& tint, int diameter, int iconSize,
                                 QWidget* parent)
    : QWidget(parent), icon_(icon), fill_(tint), iconSize_(iconSize) {
    fill_.setAlphaF(kFillOpacity);
    setFixedSize(diameter, diameter);
    setAttribute(Qt::WA_TranslucentBackground);
}

void TintedIconBadge::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill_);
    painter.drawEllipse(rect());
    // Half of the spare space goes on each side: a 24 pixel icon in a 40 pixel badge starts at 8.
    const QRect iconRect((width() - iconSize_) / 2, (height() - iconSize_) / 2, iconSize_,
                         iconSize_);
    icon_.paint(&painter, iconRect);
}

}  // namespace mirelo::ui
