#pragma once

#include <QToolButton>

class QMenu;

namespace mirelo::ui {

// A round icon button that opens its menu, named by its tooltip. Click, Space, Enter or Down
// opens the menu.
class MenuButton : public QToolButton {
    Q_OBJECT

  public:
    explicit MenuButton(const QIcon& icon, QWidget* parent = nullptr);

    // The tooltip is the button's accessible name too: the button shows no text.
    void setTooltipText(const QString& text);
    QMenu* entries() const { return menu_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QMenu* menu_;
};

}  // namespace mirelo::ui
