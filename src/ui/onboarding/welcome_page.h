#pragma once

#include <QScrollArea>
#include <array>

#include "ui/app_scope.h"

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
// keeps nothing of its own: the language comes from the state, and choosing one or starting
// goes to the state.
class WelcomePage : public QScrollArea {
    Q_OBJECT

  public:
    explicit WelcomePage(const AppScope& scope, QWidget* parent = nullptr);

    // Tells that the clinic account link comes later; the user stays here.
    void showClinicNotice();

    LanguageMenuButton* languageButton() const { return language_; }
    QPushButton* startButton() const { return start_; }
    QPushButton* clinicButton() const { return clinic_; }

  private:
    void refresh();
    QWidget* buildHeader(QWidget* parent);
    QWidget* buildBody(QWidget* parent);
    core::AppLocalizations localizations() const;
    QString text(const char* key) const;

    AppScope scope_;
    const AppAssets& assets_;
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
