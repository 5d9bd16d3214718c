#pragma once

#include <QIcon>
#include <QRgb>
#include <QWidget>

namespace mirelo::ui {

// A small filled circle holding an icon or a short text (a step number).
class RoundBadge : public QWidget {
    Q_OBJECT

  public:
    RoundBadge(int diameter, QRgb background, QWidget* parent = nullptr);

    void setIcon(const QIcon& icon, int iconSize);
    void setText(const QString& text, QRgb color);
    const QString& text() const { return text_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QRgb background_;
    QIcon icon_;
    int iconSize_ = 0;
    QString text_;
    QRgb textColor_ = 0;
};

}  // namespace mirelo::ui
