#include "ui/home/home_tabs.h"

#include "ui/home/placeholder_page.h"

namespace mirelo::ui {

QWidget* createTabScreen(int index, const AppScope& scope, QWidget* parent) {
    const HomeTab& tab = kHomeTabs.at(static_cast<std::size_t>(index));
    return new PlaceholderPage(scope, QString::fromLatin1(tab.labelKey), parent);
}

}  // namespace mirelo::ui
