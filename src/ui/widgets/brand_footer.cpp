#include "ui/widgets/brand_footer.h"

#include "core/app_state.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

BrandFooter::BrandFooter(core::AppState& state, QWidget* parent)
    : TextLabel(parent), state_(state) {
    setObjectName(QStringLiteral("brandFooter"));
    setStyleRole(*this, "footer");
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    connect(&state_, &core::AppState::changed, this, &BrandFooter::refresh);
    refresh();
}

void BrandFooter::refresh() {
    setText(state_.copy().t(QStringLiteral("footer")));
}

}  // namespace mirelo::ui
