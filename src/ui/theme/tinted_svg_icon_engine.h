#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QIconEngine>

namespace mirelo::ui {

// Draws a one-colour SVG icon in a theme colour at any size and pixel ratio: one drawing for the
// off state and one for the on state (for example outlined and filled).
class TintedSvgIconEngine final : public QIconEngine {
  public:
    struct Layer {
        QByteArray svg;
        QColor color;
    };

    TintedSvgIconEngine(Layer off, Layer on);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

  private:
    const Layer& layerFor(QIcon::State state) const;
    QImage render(const QSize& pixelSize, QIcon::Mode mode, QIcon::State state) const;

    Layer off_;
    Layer on_;
    QHash<QString, QPixmap> cache_;
};

}  // namespace mirelo::ui
