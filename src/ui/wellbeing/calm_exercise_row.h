#pragma once

#include <QAbstractButton>

class QLabel;

namespace mirelo::ui {

class AppAssets;

// One calming exercise to open: its icon in a round badge, the title over the body, an arrow.
class CalmExerciseRow : public QAbstractButton {
    Q_OBJECT

  public:
    CalmExerciseRow(const AppAssets& assets, const QString& iconName, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& body);
    QLabel* titleLabel() const { return title_; }

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;

  private:
    QLabel* title_;
    QLabel* body_;
};

}  // namespace mirelo::ui
