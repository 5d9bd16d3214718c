#pragma once

#include "ui/app_navigation.h"
#include "ui/app_scope.h"

namespace mirelo::ui {

// The home shell's way from one feature to another: the tools page, the task editor and the
// clinic disconnect question, opened with the app's scope.
class HomeNavigation final : public AppNavigation {
  public:
    // `scope` is copied without its navigation; this object gives the one it hands on.
    explicit HomeNavigation(const AppScope& scope);

    void openTools(QWidget* context) override;
    void editTask(QWidget* context, const QString& taskId) override;
    QCoro::Task<bool> confirmClinicDisconnect(QWidget* context) override;

  private:
    AppScope scope_;
};

}  // namespace mirelo::ui
