#pragma once

#include "ui/widgets/app_page.h"

namespace mirelo::ui {

class SectionTitle;
struct AppScope;

// A quiet page that shows only its tab's title.
class PlaceholderPage : public AppPage {
    Q_OBJECT

  public:
    PlaceholderPage(const AppScope& scope, QString titleKey, QWidget* parent = nullptr);

  private:
    void refresh();

    core::AppState& state_;
    QString titleKey_;
    SectionTitle* title_;
};

}  // namespace mirelo::ui
