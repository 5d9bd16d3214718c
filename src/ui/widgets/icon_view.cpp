/*
 * Keeps one icon and paints it over the whole of a fixed square.
 */
#include "ui/widgets/icon_view.h"

#include <QPainter>

namespace mirelo::ui {

IconView::IconView(const QIcon& icon, int size, QWidget* parent) : QWidget(parent), icon_(icon) {
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconView::setIcon(const QIcon& icon) {
    icon_ = icon;
    update();
}

void IconView::paintEvent(QPaintEvent*) {
    // A null icon leaves the square blank but still taking its space.
    if (icon_.isNull()) {
        return;
    }
    QPainter painter(this);
    icon_.paint(&painter, rect());
}

}  // namespace mirelo::ui
