/*
 * Lays out the top bar as one fixed-height row. It listens to no state itself: the owner passes
 * the brand through setBrandText and reaches the language button through its accessor to fill it
 * and follow its choices.
 */
#include "ui/home/home_app_bar.h"

#include <QHBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/logo_view.h"

namespace mirelo::ui {
namespace {

constexpr int kBrandLines = 2;

}  // namespace

HomeAppBar::HomeAppBar(const AppAssets& assets, QWidget* parent)
    : QFrame(parent),
      logo_(new LogoView(assets, QSize(metrics::logoWidth, metrics::logoHeight), this)),
      brand_(new ElidedLabel(kBrandLines, this)),
      language_(new LanguageMenuButton(assets, this)) {
    setObjectName(QStringLiteral("appBar"));
    setStyleRole(*this, "appBar");
    setFixedHeight(metrics::appBarHeight);
    brand_->setObjectName(QStringLiteral("brandText"));
    brand_->setFont(themeFont(TextStyle::titleSmall, 900));
    brand_->setTextColor(themeColor(colors::primary));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(metrics::spaceXl, 0, metrics::spaceMd, 0);
    layout->setSpacing(metrics::spaceLg);
    layout->addWidget(logo_);
    // The stretch of 1 gives the brand all spare width, which pushes the language button to the
    // far end of the row.
    layout->addWidget(brand_, 1);
    layout->addWidget(language_);
}

void HomeAppBar::setBrandText(const QString& text) {
    brand_->setText(text);
}

}  // namespace mirelo::ui
