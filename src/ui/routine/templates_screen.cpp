/*
 * Creates the templates page, wires it to the application state and shows it on the page stack.
 */
#include "ui/routine/templates_screen.h"

#include "core/app_state.h"
#include "ui/routine/templates_orvane_page.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {

TemplatesOrvanePage* templatesOrvaneRoute(const AppScope& scope) {
    core::AppState& state = scope.state;
    // The callback holds the state by reference, so the state must outlive the page.
    auto* page = new TemplatesOrvanePage(state, scope.assets, !state.tasks().isEmpty(),
                                         [&state](const core::RoutineTemplate& routineTemplate) {
                                             return state.applyRoutineTemplate(routineTemplate);
                                         });
    // With the page as context object, Qt drops this connection when the page is destroyed, so the
    // captured pointer is not used after that.
    QObject::connect(&state, &core::AppState::changed, page,
                     [page, &state] { page->setHasTasks(!state.tasks().isEmpty()); });
    return page;
}

QCoro::Task<> openTemplatesScreen(QWidget* context, AppScope scope) {
    // Like the whole page, the title is Portuguese in every language.
    co_await showFullPage(context, scope.kit(), templatesOrvaneRoute(scope),
                          QStringLiteral("Templates Orvane"));
}

}  // namespace mirelo::ui
