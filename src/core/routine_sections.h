#pragma once

#include <QList>
#include <QString>
#include <array>

namespace mirelo::core {

struct TaskItem;

// A section of the day; the table order is the display order.
struct RoutineSection {
    const char* id;
    const char* titleKey;
};

inline constexpr std::array<RoutineSection, 4> kRoutineSections{{
    {"morning", "sectionMorning"},
    {"school_work", "sectionSchoolWork"},
    {"afternoon", "sectionAfternoon"},
    {"night", "sectionNight"},
}};

// Index of the section in display order; 99 for an unknown id.
int routineSectionIndex(const QString& category);
// Maps legacy and unknown category ids onto the four sections.
QString normalizeRoutineCategory(const QString& text);
// A sorted copy: section, then time text, then id text.
QList<TaskItem> sortTasks(const QList<TaskItem>& tasks);

}  // namespace mirelo::core
