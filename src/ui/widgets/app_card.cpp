/*
 * Nests a surface frame in an outer layout and a vertical layout in the frame, so the margin stays
 * outside the card's border and the padding inside it.
 */
#include "ui/widgets/app_card.h"

#include <QFrame>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"

namespace mirelo::ui {

// surface_ has to stay declared before body_, which is built on it.
AppCard::AppCard(QWidget* child, QMargins margin, QWidget* parent)
    : QWidget(parent), surface_(new QFrame(this)), body_(new QVBoxLayout(surface_)) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(margin);
    outer->addWidget(surface_);
    setStyleRole(*surface_, "card");
    body_->setContentsMargins(metrics::cardPadding, metrics::cardPadding, metrics::cardPadding,
                              metrics::cardPadding);
    body_->setSpacing(metrics::spaceLg);
    if (child != nullptr) {
        body_->addWidget(child);
    }
}

}  // namespace mirelo::ui
