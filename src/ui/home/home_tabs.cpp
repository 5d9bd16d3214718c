#include "ui/home/home_tabs.h"

#include <string_view>

#include "ui/home/placeholder_page.h"
#include "ui/routine/add_task_page.h"
#include "ui/wellbeing/calm_page.h"
#include "ui/wellbeing/check_in_page.h"

namespace mirelo::ui {

QWidget* createTabScreen(int index, const AppScope& scope, QWidget* parent) {
    const HomeTab& tab = kHomeTabs.at(static_cast<std::size_t>(index));
    if (tab.objectName == std::string_view("tabTask")) {
        return new AddTaskPage(scope, parent);
    }
    if (tab.objectName == std::string_view("tabCheckIn")) {
        return new CheckInPage(scope, parent);
    }
    if (tab.objectName == std::string_view("tabCalm")) {
        return new CalmPage(scope, parent);
    }
    return new PlaceholderPage(scope, QString::fromLatin1(tab.labelKey), parent);
}

}  // namespace mirelo::ui
