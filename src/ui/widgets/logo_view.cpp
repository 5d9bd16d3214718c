#include "ui/widgets/logo_view.h"

#include <QPainter>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

LogoView::LogoView(const AppAssets& assets, QSize box, QWidget* parent)
    : QLabel(parent), picture_(assets.logo()) {
    setObjectName(QStringLiteral("logo"));
    setAccessibleName(QStringLiteral("Mirelo"));
    if (picture_.isNull()) {
        setStyleRole(*this, "logoFallback");
        setText(QStringLiteral("Mirelo"));
        setAlignment(Qt::AlignCenter);
        setMinimumHeight(box.height());
        return;
    }
    if (box.width() <= 0) {
        box.setWidth(qRound(box.height() * double(picture_.width()) / picture_.height()));
    }
    setFixedSize(box);
}

void LogoView::paintEvent(QPaintEvent* event) {
    if (picture_.isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    // Contained: the whole picture, as large as the box allows, centred.
    const QSize fitted = picture_.size().scaled(size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       fitted);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture_);
}

}  // namespace mirelo::ui
