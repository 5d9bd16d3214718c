#pragma once

#include <QScrollArea>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace mirelo::core {
class AppLocalizations;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class LanguageMenuButton;
class WelcomeFeature;

// The first screen of a first start: what the app offers, the language, and the way in. It
// keeps nothing of its own; the root hands it the language and the two callbacks.
class WelcomePage : public QScrollArea {
    Q_OBJECT

  public:
    struct Callbacks {
        std::function<void(const QString& code)> changeLocale;
        std::function<void()> start;
    };

    WelcomePage(const AppAssets& assets, const QString& localeCode, Callbacks callbacks,
                QWidget* parent = nullptr);

    void setLocaleCode(const QString& localeCode);
    // Tells that the clinic account link comes later; the user stays here.
    void showClinicNotice();

    LanguageMenuButton* languageButton() const { return language_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* clinicButton() const { return clinic_; }

  private:
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildBody(QWidget* parent);
    core::AppLocalizations localizations() const;
    QString text(const char* key) const;

    const AppAssets& assets_;
    Callbacks callbacks_;
    QString localeCode_;
    LanguageMenuButton* language_ = nullptr;
    QLabel* eyebrow_ = nullptr;
    QLabel* headline_ = nullptr;
    QLabel* description_ = nullptr;
    std::array<WelcomeFeature*, 3> features_{};
    QPushButton* start_ = nullptr;
    QPushButton* clinic_ = nullptr;
    QLabel* footer_ = nullptr;
};

}  // namespace mirelo::ui
