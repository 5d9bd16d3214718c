#pragma once

#include <QWidget>

class QLabel;

namespace mirelo::ui {

class AppSwitch;

// A setting that is on or off: a title over a body text, and the switch at the end. A click on
// the texts toggles the switch too; toggled() is emitted only for the person's changes.
class SwitchTile : public QWidget {
    Q_OBJECT

  public:
    explicit SwitchTile(QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& body);
    // Shows the stored value without emitting toggled().
    void setOn(bool on);
    bool isOn() const;

    AppSwitch* control() const { return switch_; }
    QLabel* titleLabel() const { return title_; }
    QLabel* bodyLabel() const { return body_; }

  signals:
    void toggled(bool on);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QLabel* title_;
    QLabel* body_;
    AppSwitch* switch_;
};

}  // namespace mirelo::ui
