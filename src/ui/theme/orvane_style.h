#pragma once

#include <QProxyStyle>

namespace mirelo::ui {

// The toolkit's neutral style with the app's one focus mark in place of the built-in dotted or
// tinted focus rectangle.
class OrvaneStyle : public QProxyStyle {
    Q_OBJECT

  public:
    explicit OrvaneStyle(const QString& baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace mirelo::ui
