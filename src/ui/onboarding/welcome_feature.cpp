/*
 * Builds one row of the welcome page: an icon centred in a fixed square, then a title above its
 * body. The texts stay empty until the owner calls setTexts, which it does again on each language
 * change; the icon is set once.
 */
#include "ui/onboarding/welcome_feature.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kSquareSize = 44;

}  // namespace

WelcomeFeature::WelcomeFeature(const AppAssets& assets, const QString& iconName, QWidget* parent)
    : QWidget(parent), title_(new TextLabel(this)), body_(new TextLabel(this)) {
    auto* square = new QFrame(this);
    setStyleRole(*square, "featureIcon");
    square->setFixedSize(kSquareSize, kSquareSize);
    auto* squareLayout = new QVBoxLayout(square);
    squareLayout->setContentsMargins(0, 0, 0, 0);
    squareLayout->addWidget(new IconView(assets.icon(iconName, colors::onSecondaryContainer),
                                         metrics::iconSize, square),
                            0, Qt::AlignCenter);

    setStyleRole(*title_, "featureTitle");
    setStyleRole(*body_, "featureBody");
    // Both labels wrap, so a long translation makes the row taller instead of wider.
    title_->setWordWrap(true);
    body_->setWordWrap(true);

    // Made without a parent, because addLayout below hands it to the row.
    auto* texts = new QVBoxLayout();
    texts->setSpacing(metrics::spaceXs);
    texts->addWidget(title_);
    texts->addWidget(body_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(metrics::spaceXl);
    // Kept at the top, so the icon stays beside the title when the body wraps to several lines.
    row->addWidget(square, 0, Qt::AlignTop);
    row->addLayout(texts, 1);
}

void WelcomeFeature::setTexts(const QString& title, const QString& body) {
    title_->setText(title);
    body_->setText(body);
}

}  // namespace mirelo::ui
