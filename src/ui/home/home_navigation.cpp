/*
 * Forwards each request to the feature's own function, passing a scope whose navigation is this
 * object.
 */
#include "ui/home/home_navigation.h"

#include "core/detached_task.h"
#include "ui/clinic/clinic_disconnect_confirmation.h"
#include "ui/routine/task_editor_dialog.h"
#include "ui/tools/tools_screen.h"

namespace mirelo::ui {

HomeNavigation::HomeNavigation(const AppScope& scope) : scope_(scope) {
    // Only the stored copy is changed. It points back at this object, so this object must stay
    // where it was built.
    scope_.navigation = this;
}

void HomeNavigation::openTools(QWidget* context) {
    core::startDetached(openToolsScreen(context, scope_), "tools screen");
}

void HomeNavigation::editTask(QWidget* context, const QString& taskId) {
    openTaskEditor(context, taskId, scope_);
}

QCoro::Task<bool> HomeNavigation::confirmClinicDisconnect(QWidget* context) {
    return ui::confirmClinicDisconnect(context, scope_);
}

}  // namespace mirelo::ui
