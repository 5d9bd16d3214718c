/*
 * Shows the "footer" text and fetches it again whenever the language may have changed; texts_ is a
 * reference, so its object must outlive the label.
 */
#include "ui/widgets/brand_footer.h"

#include "core/language_texts.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

BrandFooter::BrandFooter(const core::LanguageTexts& texts, QWidget* parent)
    : TextLabel(parent), texts_(texts) {
    setObjectName(QStringLiteral("brandFooter"));
    setStyleRole(*this, "footer");
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    texts_.whenLanguageMayChange(this, [this] { refresh(); });
    // Fills in the first text without waiting for a change.
    refresh();
}

void BrandFooter::refresh() {
    setText(texts_.copy().t(QStringLiteral("footer")));
}

}  // namespace mirelo::ui
