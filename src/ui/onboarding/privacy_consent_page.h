#pragma once

#include <QScrollArea>
#include <array>

#include "ui/app_scope.h"

class QLabel;
class QPushButton;

namespace mirelo::ui {

class InfoRow;
class Kicker;

// The consent every first start asks for before the app opens: where data lives and that
// nothing is shared without the user's say. Accepting is the only way on.
class PrivacyConsentPage : public QScrollArea {
    Q_OBJECT

  public:
    explicit PrivacyConsentPage(const AppScope& scope, QWidget* parent = nullptr);

    QPushButton* acceptButton() const { return accept_; }

  private:
    void refresh();

    AppScope scope_;
    Kicker* kicker_;
    QLabel* title_;
    QLabel* intro_;
    std::array<InfoRow*, 3> rows_{};
    QPushButton* accept_;
};

}  // namespace mirelo::ui
