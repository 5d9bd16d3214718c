/*
 * Makes a new tools page at each call and waits until it has closed; the title here is the opening
 * one.
 */
#include "ui/tools/tools_screen.h"

#include "core/app_state.h"
#include "ui/tools/tools_page.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {

QCoro::Task<> openToolsScreen(QWidget* context, AppScope scope) {
    co_await showFullPage(context, scope.kit(), new ToolsPage(scope),
                          scope.state.copy().t(QStringLiteral("toolsTitle")));
}

}  // namespace mirelo::ui
