#pragma once

#include <QAbstractButton>
#include <QIcon>

namespace mirelo::ui {

// One segment of a segmented button; the selected one shows a check mark on a tinted fill.
class SegmentButton : public QAbstractButton {
    Q_OBJECT

  public:
    enum class Position { only, first, middle, last };

    SegmentButton(const QString& value, const QIcon& checkIcon, QWidget* parent = nullptr);

    const QString& value() const { return value_; }
    void setPosition(Position position);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QString value_;
    QIcon checkIcon_;
    Position position_ = Position::only;
    bool hovered_ = false;
};

}  // namespace mirelo::ui
