#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

class QWidget;

namespace mirelo::ui {

// What a screen may open of another feature. The home shell provides it, so that screens reach
// each other through it instead of including one another.
class AppNavigation {
  public:
    // The tools page, over the window of `context`.
    virtual void openTools(QWidget* context) = 0;
    // The editor of the task `taskId`; nothing when there is no such task.
    virtual void editTask(QWidget* context, const QString& taskId) = 0;
    // Asks whether the clinic link should be removed; true only when the person chose to.
    virtual QCoro::Task<bool> confirmClinicDisconnect(QWidget* context) = 0;

  protected:
    AppNavigation() = default;
    AppNavigation(const AppNavigation&) = default;
    AppNavigation& operator=(const AppNavigation&) = default;
    ~AppNavigation() = default;
};

}  // namespace mirelo::ui
