#pragma once

#include "ui/widgets/app_card.h"

class QLabel;
class QPushButton;

namespace mirelo::ui {

class AppAssets;
class IconView;
class SectionTitle;

// A tools card that leads elsewhere: an icon and a title, a text, then one full-width button.
class ToolLinkCard : public AppCard {
    Q_OBJECT

  public:
    ToolLinkCard(const AppAssets& assets, const QString& iconName, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& body, const QString& action);
    QPushButton* button() const { return button_; }

  signals:
    void activated();

  private:
    IconView* icon_;
    SectionTitle* title_;
    QLabel* body_;
    QPushButton* button_;
};

}  // namespace mirelo::ui
