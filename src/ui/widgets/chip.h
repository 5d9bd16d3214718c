#pragma once

#include <QAbstractButton>
#include <QIcon>

namespace mirelo::ui {

// A compact rounded label with an optional leading icon. A checkable chip is a choice the person
// can select: it then shows a tinted fill and, in place of a missing icon, a check mark. Text
// that does not fit the chip's maximum width wraps onto more lines.
class Chip : public QAbstractButton {
    Q_OBJECT

  public:
    explicit Chip(const QString& text = {}, const QIcon& icon = {}, QWidget* parent = nullptr);

    // A selectable chip is a control reached by Tab; a plain one is a label.
    void setSelectable(bool selectable);
    // The check mark shown on a selected chip without an icon of its own.
    void setCheckIcon(const QIcon& icon);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QIcon leadingIcon() const;
    bool reservesIcon() const;
    int textWidthFor(int chipWidth) const;

    QIcon checkIcon_;
};

}  // namespace mirelo::ui
