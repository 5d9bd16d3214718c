/*
 * Shows one title, looked up by its key, and looks it up again whenever the state changes, so that
 * a new language reaches it.
 */
#include "ui/home/placeholder_page.h"

#include "core/app_state.h"
#include "ui/app_scope.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {

PlaceholderPage::PlaceholderPage(const AppScope& scope, QString titleKey, QWidget* parent)
    : AppPage(scope.state, parent),
      state_(scope.state),
      titleKey_(std::move(titleKey)),
      title_(new SectionTitle()) {
    title_->setObjectName(QStringLiteral("pageTitle"));
    addPart(title_);
    connect(&state_, &core::AppState::changed, this, &PlaceholderPage::refresh);
    // The signal only brings later changes; the first title is set here.
    refresh();
}

void PlaceholderPage::refresh() {
    title_->setText(state_.copy().t(titleKey_));
}

}  // namespace mirelo::ui
