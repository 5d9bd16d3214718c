/*
 * Drops the focus rectangle primitive by drawing nothing for it and hands every other primitive to
 * the base style named at construction.
 */
#include "ui/theme/orvane_style.h"

namespace mirelo::ui {

OrvaneStyle::OrvaneStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}

void OrvaneStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                QPainter* painter, const QWidget* widget) const {
    if (element == PE_FrameFocusRect) {
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace mirelo::ui
