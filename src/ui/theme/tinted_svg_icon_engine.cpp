/*
 * Renders an SVG to a pixmap, recolours it with one tint and keeps the result for the next
 * request. Both paint() and pixmap() go through scaledPixmap(), which looks in the cache and calls
 * render() only on a miss. The cache key holds pixel size, mode and state but no colour, which
 * works because the layers are set in the constructor and not changed afterwards.
 */
#include "ui/theme/tinted_svg_icon_engine.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace mirelo::ui {
namespace {

constexpr float kDisabledOpacity = 0.38F;

}  // namespace

TintedSvgIconEngine::TintedSvgIconEngine(Layer off, Layer on)
    : off_(std::move(off)), on_(std::move(on)) {}

// An icon without an on drawing shows its off drawing, in the off colour, in both states.
const TintedSvgIconEngine::Layer& TintedSvgIconEngine::layerFor(QIcon::State state) const {
    return state == QIcon::On && !on_.svg.isEmpty() ? on_ : off_;
}

QImage TintedSvgIconEngine::render(const QSize& pixelSize, QIcon::Mode mode,
                                   QIcon::State state) const {
    const Layer& layer = layerFor(state);
    QImage image(pixelSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(layer.svg);
    // A drawing that cannot be read gives a fully transparent image, so the icon is blank but
    // keeps its size.
    if (!renderer.isValid() || pixelSize.isEmpty()) {
        return image;
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixelSize)));
    // The drawing's own colour is dropped; only its coverage is kept and filled with the tint.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QColor tint = layer.color;
    if (mode == QIcon::Disabled) {
        // Scales the tint's own alpha: a colour at 0.5 is drawn at 0.19 when disabled.
        tint.setAlphaF(tint.alphaF() * kDisabledOpacity);
    }
    painter.fillRect(image.rect(), tint);
    return image;
}

QPixmap TintedSvgIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                                          qreal scale) {
    // 24 by 24 at a scale of 1.5 is rendered as 36 by 36 pixels.
    const QSize pixelSize = size * scale;
    const QString cacheKey = QStringLiteral("%1x%2-%3-%4")
                                 .arg(pixelSize.width())
                                 .arg(pixelSize.height())
                                 .arg(int(mode))
                                 .arg(int(state));
    auto cached = cache_.constFind(cacheKey);
    if (cached != cache_.constEnd()) {
        return *cached;
    }
    QPixmap pixmap = QPixmap::fromImage(render(pixelSize, mode, state));
    pixmap.setDevicePixelRatio(scale);
    cache_.insert(cacheKey, pixmap);
    return pixmap;
}

QPixmap TintedSvgIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

void TintedSvgIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                QIcon::State state) {
    const qreal scale = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, scale));
}

QIconEngine* TintedSvgIconEngine::clone() const {
    // The copy starts with an empty cache and belongs to the caller.
    return new TintedSvgIconEngine(off_, on_);
}

QString TintedSvgIconEngine::key() const {
    return QStringLiteral("mirelo-tinted-svg");
}

bool TintedSvgIconEngine::isNull() {
    return off_.svg.isEmpty();
}

}  // namespace mirelo::ui
