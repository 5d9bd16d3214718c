#pragma once

#include <QAbstractButton>

class QLabel;

namespace mirelo::ui {

class IconView;

// A row to press: a leading icon, a title over a value, and a trailing icon that says what
// pressing does (edit, open). Enter and Space press it too.
class ListTileButton : public QAbstractButton {
    Q_OBJECT

  public:
    ListTileButton(const QIcon& leading, const QIcon& trailing, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setValue(const QString& value);
    QString title() const;
    QString value() const;
    QLabel* valueLabel() const { return value_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void updateAccessibleName();

    IconView* leading_;
    QLabel* title_;
    QLabel* value_;
    IconView* trailing_;
};

}  // namespace mirelo::ui
