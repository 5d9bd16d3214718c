#pragma once

#include <QFrame>

namespace mirelo::ui {

class AppAssets;
class ElidedLabel;
class LanguageMenuButton;
class LogoView;

// The home shell's top bar: the logo and the brand name, the language menu at the end.
class HomeAppBar : public QFrame {
    Q_OBJECT

  public:
    explicit HomeAppBar(const AppAssets& assets, QWidget* parent = nullptr);

    void setBrandText(const QString& text);
    LanguageMenuButton* languageButton() const { return language_; }
    LogoView* logo() const { return logo_; }
    ElidedLabel* brand() const { return brand_; }

  private:
    LogoView* logo_;
    ElidedLabel* brand_;
    LanguageMenuButton* language_;
};

}  // namespace mirelo::ui
