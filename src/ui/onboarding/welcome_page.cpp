/*
 * Builds the welcome page from two full-width bands, a header and a body, and fills their texts in
 * refresh. The constructor builds both bands, then connects to the state and refreshes; refresh
 * uses widgets from both, so neither band can be left out or built later. Choosing a language or
 * starting only begins a save in the state. The new language comes back through the changed
 * signal, and the page does not close itself after the start.
 */
#include "ui/onboarding/welcome_page.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_localizations.h"
#include "core/app_state.h"
#include "ui/data/storage_notice.h"
#include "ui/onboarding/clinic_notice.h"
#include "ui/onboarding/welcome_feature.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/logo_view.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kColumnWidth = metrics::narrowContentMaxWidth;
constexpr int kColumnPadding = 24;
constexpr int kLogoSize = 170;

// The fixed part of a feature row: its icon and the keys that refresh looks up.
struct FeatureTexts {
    const char* iconName;
    const char* titleKey;
    const char* bodyKey;
};

// Must have as many rows as features_ in the header, because one index serves both.
constexpr std::array<FeatureTexts, 3> kFeatures = {{
    {"event_note", "routineTitle", "routineBody"},
    {"self_improvement", "checkinTitle", "checkinBody"},
    {"shield", "privacyTitle", "privacyBody"},
}};

// Each language by its own name, the same in every language.
QList<LanguageEntry> nativeLanguageNames() {
    // MireloHome translates these names instead. Here a person who cannot read the current
    // language can still find their own.
    return {
        {QStringLiteral("pt"), QStringLiteral("Português")},
        {QStringLiteral("en"), QStringLiteral("English")},
        {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("fr"), QStringLiteral("Français")},
    };
}

// Takes the style role first and the object name second. Both are plain strings, so swapping them
// compiles but loses the style.
QLabel* wrappedLabel(const char* role, const char* objectName, QWidget* parent,
                     Qt::Alignment alignment) {
    auto* label = new TextLabel(parent);
    setStyleRole(*label, role);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setWordWrap(true);
    label->setAlignment(alignment);
    // Keeps a text that looks like markup from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

WelcomePage::WelcomePage(const AppScope& scope, QWidget* parent)
    : QScrollArea(parent), scope_(scope), assets_(scope.assets) {
    setObjectName(QStringLiteral("welcomePage"));
    // The header band runs the full width; each band centres its own column.
    PageColumn page = makeScrollingColumn(*this, QWIDGETSIZE_MAX, 0);
    // Sets language_ and the three header labels, which start as null pointers.
    page.layout->addWidget(buildHeader(page.widget));
    page.layout->addWidget(buildBody(page.widget));
    page.layout->addStretch(1);
    connect(&scope_.state, &core::AppState::changed, this, &WelcomePage::refresh);
    // Runs last, since it uses every widget that the two build functions store.
    refresh();
}

// Returns the finished band for the caller to place in its layout, and keeps the widgets that
// refresh needs in fields.
QWidget* WelcomePage::buildHeader(QWidget* parent) {
    auto* band = new QFrame(parent);
    band->setObjectName(QStringLiteral("welcomeHeader"));
    setStyleRole(*band, "welcomeHeader");
    PageColumn column = makeCentredColumn(*band, kColumnWidth, kColumnPadding);
    // Replaces the even padding set just above: the sides keep kColumnPadding, while top and
    // bottom get their own values.
    column.layout->setContentsMargins(kColumnPadding, metrics::spaceLg, kColumnPadding,
                                      metrics::space3xl);

    // Above everything else while saving fails; the band's column keeps it centred and wrapping.
    column.layout->addWidget(
        new StorageNotice(scope_, QMargins(0, metrics::spaceXs, 0, metrics::spaceMd), band));
    language_ = new LanguageMenuButton(assets_, band);
    // `code` is copied into the action because the signal's reference may be gone before the save
    // ends. The entries and texts change only when the state reports the new language.
    connect(language_, &LanguageMenuButton::languageChosen, this, [this](const QString& code) {
        core::AppState& state = scope_.state;
        startSaveWithFeedback(state, [&state, code] { return state.setLocale(code); },
                              {.page = this, .where = "setLocale"});
    });
    // The globe shares the logo's row, at its top right, so the whole screen fits 1280 x 720.
    auto* top = new QGridLayout();
    // The logo and the language button share cell 0, 0, and their alignments keep them apart. The
    // logo is thus centred on the full width, which two columns would not give.
    top->addWidget(new LogoView(assets_, QSize(kLogoSize, kLogoSize), band), 0, 0,
                   Qt::AlignHCenter);
    top->addWidget(language_, 0, 0, Qt::AlignRight | Qt::AlignTop);
    column.layout->addLayout(top);
    column.layout->addSpacing(metrics::spaceLg);
    eyebrow_ = wrappedLabel("welcomeEyebrow", "eyebrow", band, Qt::AlignHCenter);
    headline_ = wrappedLabel("welcomeHeadline", "headline", band, Qt::AlignHCenter);
    description_ = wrappedLabel("welcomeDescription", "description", band, Qt::AlignHCenter);
    column.layout->addWidget(eyebrow_);
    column.layout->addSpacing(metrics::spaceMdLg);
    column.layout->addWidget(headline_);
    column.layout->addSpacing(metrics::spaceLg);
    column.layout->addWidget(description_);
    return band;
}

// Builds the feature rows, the two buttons and the footer. Like buildHeader, it leaves the texts
// empty for refresh.
QWidget* WelcomePage::buildBody(QWidget* parent) {
    auto* body = new QWidget(parent);
    PageColumn column = makeCentredColumn(*body, kColumnWidth, kColumnPadding);
    column.layout->setContentsMargins(kColumnPadding, metrics::space2xl, kColumnPadding,
                                      metrics::spaceXl);
    column.layout->setSpacing(metrics::spaceXl);
    for (std::size_t i = 0; i < kFeatures.size(); ++i) {
        // Stored under the row's index in kFeatures, by which refresh finds its texts again.
        features_[i] =
            new WelcomeFeature(assets_, QString::fromLatin1(kFeatures[i].iconName), body);
        column.layout->addWidget(features_[i]);
    }
    column.layout->addSpacing(metrics::spaceMd);
    start_ = makeButton(ButtonKind::filled, QString(), body);
    start_->setObjectName(QStringLiteral("startButton"));
    setButtonIcon(*start_, ButtonKind::filled, assets_, QStringLiteral("arrow_forward"));
    // Captures the state for the action, so the save itself does not reach back into the page.
    connect(start_, &QPushButton::clicked, this, [this] {
        core::AppState& state = scope_.state;
        startSaveWithFeedback(state, [&state] { return state.completeWelcome(); },
                              {.page = this, .where = "completeWelcome"});
    });
    clinic_ = makeButton(ButtonKind::outlined, QString(), body);
    clinic_->setObjectName(QStringLiteral("clinicCodeButton"));
    setButtonIcon(*clinic_, ButtonKind::outlined, assets_, QStringLiteral("health_and_safety"));
    connect(clinic_, &QPushButton::clicked, this, &WelcomePage::showClinicNotice);

    // A layout of its own gives the buttons a spacing apart from the one between the column's
    // other parts.
    auto* buttons = new QVBoxLayout();
    buttons->setSpacing(metrics::spaceLg);
    buttons->addWidget(start_);
    buttons->addWidget(clinic_);
    column.layout->addLayout(buttons);

    footer_ = wrappedLabel("footer", "welcomeFooter", body, Qt::AlignHCenter);
    column.layout->addWidget(footer_);
    return body;
}

// Made anew from the state's current code on each call, so no stored copy can fall behind after a
// language change.
core::AppLocalizations WelcomePage::localizations() const {
    return core::AppLocalizations(core::AppLocalizations::localeForCode(scope_.state.localeCode()));
}

QString WelcomePage::text(const char* key) const {
    return localizations().text(QString::fromLatin1(key));
}

void WelcomePage::refresh() {
    language_->setTooltipText(text("language"));
    // Passes the current code along with the names, so the button is told of the language in use
    // on each state change.
    language_->setEntries(nativeLanguageNames(), scope_.state.localeCode());
    // Upper-cased after the lookup, so the translations can keep their normal spelling.
    eyebrow_->setText(text("eyebrow").toUpper());
    headline_->setText(text("headline"));
    description_->setText(text("description"));
    for (std::size_t i = 0; i < kFeatures.size(); ++i) {
        // Title and body are set together, so a row does not mix two languages.
        features_[i]->setTexts(text(kFeatures[i].titleKey), text(kFeatures[i].bodyKey));
    }
    start_->setText(text("start"));
    clinic_->setText(text("clinicCode"));
    footer_->setText(text("footer"));
}

void WelcomePage::showClinicNotice() {
    auto* notice = new ClinicNotice(this, assets_, localizations());
    // open() returns at once and the notice outlives this function, so it has to delete itself
    // when closed. Without this, each click would leave one more hidden dialog under the page.
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->open();
}

}  // namespace mirelo::ui
