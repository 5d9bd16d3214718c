/*
 * Shows one chip per language and turns a press into a saved locale. The language table, the chip
 * list and the choice group share one order, so an index from the group finds its code and a code
 * finds its chip. A press starts a save through the app state; the texts and the selected chip are
 * then set again by the refresh that runs on each change signal of the state, as it did once at
 * construction.
 */
#include "ui/settings/settings_language_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/choice_group.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The code is what the state's locale is set to and compared with; the key finds the chip's text
// in the current language.
struct LanguageChoice {
    const char* code;
    const char* nameKey;
};

// A row's position is also its chip's index: 2 is "es" here, in the chip list and in what the
// choice group reports.
constexpr LanguageChoice kLanguages[] = {
    {"pt", "portuguese"}, {"en", "english"}, {"es", "spanish"}, {"fr", "french"}};

}  // namespace

SettingsLanguageCard::SettingsLanguageCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      intro_(new TextLabel()),
      label_(new TextLabel()),
      choice_(new ChoiceGroup(this)) {
    setObjectName(QStringLiteral("settingsLanguageCard"));
    title_->setObjectName(QStringLiteral("settingsTitle"));
    intro_->setObjectName(QStringLiteral("settingsIntro"));
    setStyleRole(*intro_, "body");
    setStyleRole(*label_, "fieldLabel");
    intro_->setWordWrap(true);
    label_->setWordWrap(true);

    auto* chipRow = new QWidget();
    auto* flow = new FlowLayout(chipRow, metrics::spaceMd, metrics::spaceMd);
    flow->setContentsMargins(0, 0, 0, 0);
    const QIcon check = scope.assets.icon(QStringLiteral("check"), colors::onSecondaryContainer);
    // Each chip joins the list and the group in the same pass, which keeps both in step with the
    // table.
    for (const LanguageChoice& language : kLanguages) {
        const QString code = QString::fromLatin1(language.code);
        auto* chip = new Chip();
        chip->setObjectName(QStringLiteral("languageChip_") + code);
        chip->setSelectable(true);
        chip->setCheckIcon(check);
        flow->addWidget(chip);
        chips_.append(chip);
        choice_->addButton(chip);
    }
    // The index is used unchecked, so it has to be a position in the table. The save captures the
    // state and a copy of the code, not the card.
    connect(choice_, &ChoiceGroup::chosen, this, [this](int index) {
        const QString code = QString::fromLatin1(kLanguages[index].code);
        core::AppState& state = scope_.state;
        startSaveWithFeedback(state, [&state, code] { return state.setLocale(code); },
                              {.page = this, .where = "setLocale"});
    });
    // The buddy is the first chip, so the table may not be empty: taking the first item of an
    // empty list is undefined.
    label_->setBuddy(chips_.constFirst());

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceLg);
    layout->addWidget(title_);
    layout->addWidget(intro_);
    layout->addSpacing(metrics::spaceXs);
    layout->addWidget(label_);
    layout->addWidget(chipRow);

    connect(&scope_.state, &core::AppState::changed, this, &SettingsLanguageCard::refresh);
    refresh();
}

// An exact, case-sensitive search: "en" gives the chip at index 1, while "EN" or "en-GB" gives
// null.
Chip* SettingsLanguageCard::chip(const QString& code) const {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        if (code == QLatin1String(kLanguages[i].code)) {
            return chips_.at(i);
        }
    }
    return nullptr;
}

void SettingsLanguageCard::showSelected(const QString& code) {
    // Stays -1 when the state's code is not in the table, and the group is given that instead of a
    // position; "fr" gives 3.
    int index = -1;
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        if (code == QLatin1String(kLanguages[i].code)) {
            index = static_cast<int>(i);
        }
    }
    choice_->setChosen(index);
}

void SettingsLanguageCard::refresh() {
    const core::CopyText copy = scope_.state.copy();
    title_->setText(copy.t(QStringLiteral("settingsTitle")));
    intro_->setText(copy.t(QStringLiteral("settingsIntro")));
    label_->setText(copy.t(QStringLiteral("language")));
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        Chip* chip = chips_.at(i);
        chip->setText(copy.t(QString::fromLatin1(kLanguages[i].nameKey)));
        // Set again after each new text, so that a screen reader gets the language's name in the
        // current language as well.
        chip->setAccessibleName(chip->text());
    }
    showSelected(scope_.state.localeCode());
}

}  // namespace mirelo::ui
