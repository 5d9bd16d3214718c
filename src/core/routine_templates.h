#pragma once

#include <QString>
#include <array>
#include <span>

namespace mirelo::core {

// Texts are UTF-8 and Portuguese in every interface language.
struct RoutineTemplateTask {
    const char* time;
    const char* category;
    const char* title;
};

struct RoutineTemplate {
    const char* id;
    const char* title;
    const char* description;
    const char* audience;
    const char* duration;
    const char* focus;
    std::span<const RoutineTemplateTask> tasks;
};

// The ten ready-made routines, in display order.
std::span<const RoutineTemplate> routineTemplates();
const RoutineTemplate* findRoutineTemplate(const QString& id);

}  // namespace mirelo::core
