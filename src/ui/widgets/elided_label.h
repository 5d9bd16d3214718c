#pragma once

#include <QWidget>

namespace mirelo::ui {

// Text wrapped over at most `maxLines` lines, the last one cut with an ellipsis.
class ElidedLabel : public QWidget {
    Q_OBJECT

  public:
    explicit ElidedLabel(int maxLines, QWidget* parent = nullptr);

    void setText(const QString& text);
    const QString& text() const { return text_; }
    void setTextColor(const QColor& color);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList layoutLines(int width) const;

    int maxLines_;
    QString text_;
    QColor color_;
};

}  // namespace mirelo::ui
