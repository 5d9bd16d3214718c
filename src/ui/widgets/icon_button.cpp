/*
 * Gives a tool button a fixed square size, and one text for both tooltip and accessible name.
 */
#include "ui/widgets/icon_button.h"

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

IconButton::IconButton(const QIcon& icon, QWidget* parent) : QToolButton(parent) {
    setStyleRole(*this, "iconButton");
    setIcon(icon);
    setIconSize(QSize(metrics::iconSize, metrics::iconSize));
    setFixedSize(metrics::minButtonSize, metrics::minButtonSize);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Half the side, so the focus mark follows the round shape.
    setFocusMarkRadius(*this, metrics::minButtonSize / 2);
}

void IconButton::setTooltipText(const QString& text) {
    setToolTip(text);
    setAccessibleName(text);
}

}  // namespace mirelo::ui
