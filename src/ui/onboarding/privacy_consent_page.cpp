/*
 * Builds the consent page once, with its texts left empty, and lets refresh fill them in the
 * state's current language. The constructor ends with a refresh, and each later state change runs
 * another. The button only starts saving the consent in the state; the page does not close or
 * replace itself, so moving on is up to whoever watches the state.
 */
#include "ui/onboarding/privacy_consent_page.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/data/storage_notice.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/kicker.h"
#include "ui/widgets/logo_view.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kLogoHeight = 84;

// One row of the card. The icon is fixed, while the two keys are looked up again on each refresh.
struct ConsentRow {
    const char* iconName;
    const char* titleKey;  // null: the fixed title below
    const char* bodyKey;
};

// The number of rows must match the size of rows_ in the header, since both are walked with the
// same index.
constexpr std::array<ConsentRow, 3> kRows = {{
    {"mobile", "privacyLocalTitle", "privacyBulletLocal"},
    {"verified_user", "clinicTitle", "privacyBulletConsent"},
    {"privacy_tip", nullptr, "privacyBulletGdpr"},
}};

// The regulation's name, the same in every language.
const QString kGdprTitle = QStringLiteral("GDPR");

}  // namespace

// The texts and the button are made without a parent; the card's layout gives them one when they
// are added.
PrivacyConsentPage::PrivacyConsentPage(const AppScope& scope, QWidget* parent)
    : QScrollArea(parent),
      scope_(scope),
      kicker_(new Kicker()),
      title_(new TextLabel()),
      intro_(new TextLabel()),
      accept_(makeButton(ButtonKind::filled, QString())) {
    setObjectName(QStringLiteral("privacyConsentPage"));
    PageColumn page =
        makeScrollingColumn(*this, metrics::narrowContentMaxWidth, metrics::pagePadding);
    page.layout->setSpacing(metrics::space3xl);
    // Stands first in the column, above the logo, so that a storage message is seen without
    // scrolling down.
    page.layout->addWidget(new StorageNotice(scope_, QMargins(), page.widget));
    page.layout->addWidget(new LogoView(scope_.assets, QSize(0, kLogoHeight), page.widget), 0,
                           Qt::AlignHCenter);

    auto* card = new AppCard();
    card->setObjectName(QStringLiteral("privacyCard"));
    setStyleRole(*title_, "headline");
    setStyleRole(*intro_, "body");
    title_->setObjectName(QStringLiteral("privacyTitle"));
    intro_->setObjectName(QStringLiteral("privacyIntro"));
    // Translations differ in length, so the labels must wrap to stay within the narrow column.
    title_->setWordWrap(true);
    intro_->setWordWrap(true);
    card->body()->setSpacing(metrics::spaceXl);
    card->body()->addWidget(kicker_);
    card->body()->addWidget(title_);
    card->body()->addWidget(intro_);
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        // Only the icon is set here; refresh fills the two empty texts by the same index.
        rows_[i] = new InfoRow(scope_.assets, QString::fromLatin1(kRows[i].iconName), QString(),
                               QString());
        card->body()->addWidget(rows_[i]);
    }
    card->body()->addSpacing(metrics::spaceMd);
    accept_->setObjectName(QStringLiteral("acceptPrivacyButton"));
    setButtonIcon(*accept_, ButtonKind::filled, scope_.assets, QStringLiteral("check"));
    card->body()->addWidget(accept_);
    page.layout->addWidget(card);
    // Takes up spare height below the card, so the card is not stretched in a tall window.
    page.layout->addStretch(1);

    connect(accept_, &QPushButton::clicked, this, [this] {
        core::AppState& state = scope_.state;
        // The action captures the state and not the page, so running it does not need the page to
        // be alive.
        startSaveWithFeedback(state, [&state] { return state.acceptPrivacy(); },
                              {.page = this, .where = "acceptPrivacy"});
    });
    connect(&scope_.state, &core::AppState::changed, this, &PrivacyConsentPage::refresh);
    refresh();
}

void PrivacyConsentPage::refresh() {
    const core::CopyText copy = scope_.state.copy();
    kicker_->setKickerText(copy.t(QStringLiteral("brandName")));
    title_->setText(copy.t(QStringLiteral("privacyTitle")));
    intro_->setText(copy.t(QStringLiteral("privacyIntro")));
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const ConsentRow& row = kRows[i];
        // The null check must come before the conversion: the last row has no title key and takes
        // the fixed title, while its body is translated like the others.
        rows_[i]->setTitle(row.titleKey != nullptr ? copy.t(QString::fromLatin1(row.titleKey))
                                                   : kGdprTitle);
        rows_[i]->setBody(copy.t(QString::fromLatin1(row.bodyKey)));
    }
    accept_->setText(copy.t(QStringLiteral("privacyAccept")));
}

}  // namespace mirelo::ui
