/*
 * Draws the logo scaled to the box, or falls back to label text when the assets give no picture.
 * The constructor records the picture's size, and hasPicture() rests on that size because picture_
 * itself is emptied at the first paint. Later paints reuse shown_ until the size or pixel ratio
 * changes.
 */
#include "ui/widgets/logo_view.h"

#include <QPainter>
#include <utility>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

// Keeps a reference to `assets`, which must outlive the view: a later paint may read the logo
// again.
LogoView::LogoView(const AppAssets& assets, QSize box, QWidget* parent)
    : QLabel(parent), assets_(assets), picture_(assets.logo()) {
    setObjectName(QStringLiteral("logo"));
    setAccessibleName(QStringLiteral("Mirelo"));
    if (picture_.isNull()) {
        setStyleRole(*this, "logoFallback");
        setText(QStringLiteral("Mirelo"));
        setAlignment(Qt::AlignCenter);
        setMinimumHeight(box.height());
        return;
    }
    pictureSize_ = picture_.size();
    if (box.width() <= 0) {
        // A 300 by 100 picture at box height 40 gives a width of 120.
        box.setWidth(qRound(box.height() * double(picture_.width()) / picture_.height()));
    }
    setFixedSize(box);
}

void LogoView::paintEvent(QPaintEvent* event) {
    if (!hasPicture()) {
        QLabel::paintEvent(event);
        return;
    }
    // Contained: the whole picture, as large as the box allows, centred.
    const QSize fitted = pictureSize_.scaled(size(), Qt::KeepAspectRatio);
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(fitted) * ratio).toSize();
    if (shown_.size() != pixels || !qFuzzyCompare(shown_.devicePixelRatio(), ratio)) {
        // The whole picture is let go once drawn; a new screen's scale reads it again.
        const QPixmap whole = picture_.isNull() ? assets_.logo() : std::exchange(picture_, {});
        shown_ = whole.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        shown_.setDevicePixelRatio(ratio);
    }
    QPainter painter(this);
    painter.drawPixmap(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2),
                       shown_);
}

}  // namespace mirelo::ui
