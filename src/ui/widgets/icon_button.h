#pragma once

#include <QToolButton>

namespace mirelo::ui {

// A round button that shows only an icon; its tooltip names it, for the eye and for assistive
// technology alike. Click, Space or Enter presses it.
class IconButton : public QToolButton {
    Q_OBJECT

  public:
    explicit IconButton(const QIcon& icon, QWidget* parent = nullptr);

    void setTooltipText(const QString& text);
};

}  // namespace mirelo::ui
