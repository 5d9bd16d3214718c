#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"
#include "ui/widgets/list_tile_button.h"

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

// The "Task time" row of the task forms: shows the chosen HH:MM and opens the time picker at it;
// a picked time replaces it, a cancelled picker changes nothing.
class TaskTimeRow : public ListTileButton {
    Q_OBJECT

  public:
    TaskTimeRow(const AppScope& scope, const QString& time, QWidget* parent = nullptr);

    const QString& time() const { return time_; }
    void setTime(const QString& time);
    // Relabels the row in the current language.
    void refresh();

  signals:
    void timeChanged(const QString& time);

  private:
    QCoro::Task<> pick();

    core::AppState& state_;
    QString time_;
    bool picking_ = false;
};

}  // namespace mirelo::ui
