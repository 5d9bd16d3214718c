#include "ui/settings/settings_language_card.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/app_assets.h"
#include "ui/screen_operation.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {
namespace {

struct LanguageChoice {
    const char* code;
    const char* nameKey;
};

constexpr LanguageChoice kLanguages[] = {
    {"pt", "portuguese"}, {"en", "english"}, {"es", "spanish"}, {"fr", "french"}};

}  // namespace

SettingsLanguageCard::SettingsLanguageCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      intro_(new QLabel()),
      label_(new QLabel()) {
    setObjectName(QStringLiteral("settingsLanguageCard"));
    title_->setObjectName(QStringLiteral("settingsTitle"));
    intro_->setObjectName(QStringLiteral("settingsIntro"));
    setStyleRole(*intro_, "body");
    setStyleRole(*label_, "fieldLabel");
    intro_->setWordWrap(true);
    label_->setWordWrap(true);

    auto* chipRow = new QWidget();
    auto* flow = new FlowLayout(chipRow, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    const QIcon check = scope.assets.icon(QStringLiteral("check"), colors::onSecondaryContainer);
    for (const LanguageChoice& language : kLanguages) {
        const QString code = QString::fromLatin1(language.code);
        auto* chip = new Chip();
        chip->setObjectName(QStringLiteral("languageChip_") + code);
        chip->setSelectable(true);
        chip->setCheckIcon(check);
        flow->addWidget(chip);
        chips_.append(chip);
        connect(chip, &Chip::clicked, this, [this, code] {
            // The pressed chip stays selected even when it already was.
            showSelected(code);
            startScreenOperation(*this, scope_.state, scope_.state.setLocale(code), "setLocale");
        });
    }
    label_->setBuddy(chips_.constFirst());

    QVBoxLayout* layout = body();
    layout->setSpacing(12);
    layout->addWidget(title_);
    layout->addWidget(intro_);
    layout->addSpacing(4);
    layout->addWidget(label_);
    layout->addWidget(chipRow);

    connect(&scope_.state, &core::AppState::changed, this, &SettingsLanguageCard::refresh);
    refresh();
}

Chip* SettingsLanguageCard::chip(const QString& code) const {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        if (code == QLatin1String(kLanguages[i].code)) {
            return chips_.at(i);
        }
    }
    return nullptr;
}

void SettingsLanguageCard::showSelected(const QString& code) {
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        chips_.at(i)->setChecked(code == QLatin1String(kLanguages[i].code));
    }
}

void SettingsLanguageCard::refresh() {
    const core::CopyText copy = scope_.state.copy();
    title_->setText(copy.t(QStringLiteral("settingsTitle")));
    intro_->setText(copy.t(QStringLiteral("settingsIntro")));
    label_->setText(copy.t(QStringLiteral("language")));
    for (qsizetype i = 0; i < chips_.size(); ++i) {
        Chip* chip = chips_.at(i);
        chip->setText(copy.t(QString::fromLatin1(kLanguages[i].nameKey)));
        chip->setAccessibleName(chip->text());
    }
    showSelected(scope_.state.localeCode());
}

}  // namespace mirelo::ui
