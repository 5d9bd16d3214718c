#include "ui/widgets/smooth_scroll.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

namespace mirelo::ui {
namespace {

constexpr int kGlideMs = 280;
// Room left above or below the target, so it does not touch the edge of the view.
constexpr int kMargin = 16;

}  // namespace

void scrollSmoothlyIntoView(QScrollArea& area, QWidget& target) {
    QWidget* content = area.widget();
    if (content == nullptr || !content->isAncestorOf(&target)) {
        return;
    }
    QScrollBar* bar = area.verticalScrollBar();
    const int top = target.mapTo(content, QPoint(0, 0)).y() - kMargin;
    const int bottom = top + target.height() + 2 * kMargin;
    const int viewHeight = area.viewport()->height();
    int wanted = bar->value();
    if (bottom - top > viewHeight || top < wanted) {
        wanted = top;
    } else if (bottom > wanted + viewHeight) {
        wanted = bottom - viewHeight;
    }
    wanted = qBound(bar->minimum(), wanted, bar->maximum());
    if (wanted == bar->value()) {
        return;
    }
    // A glide still under way gives way to this one.
    for (auto* running :
         bar->findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly)) {
        running->stop();
    }
    auto* glide = new QPropertyAnimation(bar, "value", bar);
    glide->setDuration(kGlideMs);
    glide->setEasingCurve(QEasingCurve::OutCubic);
    glide->setStartValue(bar->value());
    glide->setEndValue(wanted);
    glide->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace mirelo::ui
