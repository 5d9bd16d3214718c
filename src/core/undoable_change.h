#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

#include "core/task_item.h"

namespace mirelo::core {

// A change of the routine that one click made and one click can take back, while its day lasts.
struct UndoableChange {
    enum class Kind { DeleteTask, ClearCompleted, ApplyTemplate };

    quint64 id = 0;
    Kind kind = Kind::DeleteTask;
    // The day it was made on, and the day of the ticks right after it: once either moved on, the
    // ticks it would put back belong to a closed day.
    QString dayKey;
    QString routineDateAfter;
    QList<TaskItem> tasksBefore;
    QString routineDateBefore;
    // What the change touched: the deleted task's id, or the prefix of a template's task ids.
    QString subject;
};

}  // namespace mirelo::core
