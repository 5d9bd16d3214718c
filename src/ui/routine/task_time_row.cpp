/*
 * Holds a time as text, shows it as the row's value and lets a click change it through a picker
 * that runs as a coroutine.
 */
#include "ui/routine/task_time_row.h"

#include <QPointer>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/time_of_day.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/time_picker.h"

namespace mirelo::ui {

TaskTimeRow::TaskTimeRow(const AppScope& scope, const QString& time, QWidget* parent)
    : ListTileButton(scope.assets.icon(QStringLiteral("schedule"), colors::primary),
                     scope.assets.icon(QStringLiteral("edit"), colors::onSurfaceVariant), parent),
      state_(scope.state) {
    setObjectName(QStringLiteral("taskTimeRow"));
    setTime(time);
    refresh();
    connect(this, &QAbstractButton::clicked, this,
            [this] { core::startDetached(pick(), "pickTime"); });
}

void TaskTimeRow::setTime(const QString& time) {
    time_ = time;
    setValue(time);
}

void TaskTimeRow::refresh() {
    setTitle(state_.copy().t(QStringLiteral("taskTime")));
}

QCoro::Task<> TaskTimeRow::pick() {
    // A second click while the picker is open must not open another.
    if (picking_) {
        co_return;
    }
    picking_ = true;
    const QPointer<TaskTimeRow> self(this);
    const std::optional<core::TimeOfDay> picked =
        co_await pickTime(this, state_.copy(), core::parseTimeOfDay(time_));
    // The row may be destroyed during the wait; then no member may be touched, not even picking_.
    if (self == nullptr) {
        co_return;
    }
    picking_ = false;
    if (picked.has_value()) {
        // The new time is stored before the signal, so a listener that calls time() already gets
        // it.
        setTime(core::formatTimeOfDayValue(picked->hour, picked->minute));
        emit timeChanged(time_);
    }
}

}  // namespace mirelo::ui
