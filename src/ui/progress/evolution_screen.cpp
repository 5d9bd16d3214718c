#include "ui/progress/evolution_screen.h"

#include "ui/progress/evolution_page.h"
#include "ui/progress/evolution_route.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {

EvolutionPage* evolutionRoute(const AppScope& scope) {
    auto* page = new EvolutionPage(scope.state, scope.assets);
    new EvolutionRoute(scope.state, *page);
    return page;
}

QCoro::Task<> openEvolutionScreen(QWidget* context, AppScope scope) {
    // Like the whole page, the title is Portuguese in every language.
    co_await showFullPage(context, scope.kit(), evolutionRoute(scope), QStringLiteral("Evolução"));
}

}  // namespace mirelo::ui
