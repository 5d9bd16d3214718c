/*
 * Ranks tasks by the position of their section in kRoutineSections, which makes that table the
 * single source of the order. Normalizing and sorting both rely on the same lookup.
 */
#include "core/routine_sections.h"

#include <algorithm>

#include "core/task_item.h"

namespace mirelo::core {

int routineSectionIndex(const QString& category) {
    for (std::size_t i = 0; i < kRoutineSections.size(); ++i) {
        if (category == QLatin1String(kRoutineSections[i].id)) {
            return static_cast<int>(i);
        }
    }
    // Larger than any table index, so unknown sections sort last; normalizeRoutineCategory tests
    // for this same number.
    return 99;
}

QString normalizeRoutineCategory(const QString& text) {
    if (text == QLatin1String("lunch")) {
        return QStringLiteral("school_work");
    }
    if (text == QLatin1String("dinner") || text == QLatin1String("evening")) {
        return QStringLiteral("night");
    }
    if (routineSectionIndex(text) != 99) {
        return text;
    }
    return QStringLiteral("afternoon");
}

QList<TaskItem> sortTasks(const QList<TaskItem>& tasks) {
    QList<TaskItem> sorted = tasks;
    std::stable_sort(sorted.begin(), sorted.end(), [](const TaskItem& a, const TaskItem& b) {
        const int sectionA = routineSectionIndex(a.category);
        const int sectionB = routineSectionIndex(b.category);
        if (sectionA != sectionB) {
            return sectionA < sectionB;
        }
        // Text order equals clock order only with two-digit hours: "09:30" sorts before "10:00",
        // "9:30" after it.
        if (const int byTime = QString::compare(a.time, b.time); byTime != 0) {
            return byTime < 0;
        }
        return QString::compare(a.id, b.id) < 0;
    });
    return sorted;
}

}  // namespace mirelo::core
