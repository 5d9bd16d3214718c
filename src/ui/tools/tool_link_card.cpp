/*
 * Lays out a card with an icon and title in one line, a text below and a full-width button at the
 * bottom, whose click is passed on as the card's own signal.
 */
#include "ui/tools/tool_link_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

ToolLinkCard::ToolLinkCard(const AppAssets& assets, const QString& iconName, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      icon_(new IconView(assets.icon(iconName, colors::primary), metrics::iconSize)),
      title_(new SectionTitle()),
      body_(new TextLabel()),
      button_(makeButton(ButtonKind::filled, QString())) {
    setStyleRole(*body_, "body");
    body_->setWordWrap(true);
    // Plain text keeps characters such as `<` in a text from being read as markup.
    body_->setTextFormat(Qt::PlainText);
    title_->setWordWrap(true);
    setButtonIcon(*button_, ButtonKind::filled, assets, QStringLiteral("arrow_forward"));
    button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* heading = new QHBoxLayout();
    heading->setSpacing(metrics::spaceMdLg);
    heading->addWidget(icon_, 0, Qt::AlignVCenter);
    heading->addWidget(title_, 1);

    body()->setSpacing(metrics::spaceLg);
    body()->addLayout(heading);
    body()->addWidget(body_);
    // Adds to the layout's spacing: 12 plus 4 puts 16 between text and button.
    body()->addSpacing(metrics::spaceXs);
    body()->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &ToolLinkCard::activated);
}

// The constructor leaves title, text and button empty, so this has to be called before the card is
// shown, and again when the language changes.
void ToolLinkCard::setTexts(const QString& title, const QString& body, const QString& action) {
    title_->setText(title);
    body_->setText(body);
    button_->setText(action);
}

}  // namespace mirelo::ui
