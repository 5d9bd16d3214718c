#pragma once

#include <QWidget>

class QLabel;

namespace mirelo::ui {

class AppAssets;

// One feature of the welcome screen: an icon on a soft square beside a title over a body.
class WelcomeFeature : public QWidget {
    Q_OBJECT

  public:
    WelcomeFeature(const AppAssets& assets, const QString& iconName, QWidget* parent = nullptr);

    void setTexts(const QString& title, const QString& body);
    QLabel* titleLabel() const { return title_; }

  private:
    QLabel* title_;
    QLabel* body_;
};

}  // namespace mirelo::ui
