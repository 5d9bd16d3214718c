#pragma once

#include <QList>

#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QLabel;

namespace mirelo::ui {

class Chip;
class ChoiceGroup;
class SectionTitle;

// The settings page's first card: its heading and the language chips. Pressing a chip, the
// selected one too, sets that language.
class SettingsLanguageCard : public AppCard {
    Q_OBJECT

  public:
    explicit SettingsLanguageCard(const AppScope& scope, QWidget* parent = nullptr);

    const QList<Chip*>& chips() const { return chips_; }
    // The chip of a language code ("pt", "en", "es", "fr"); null for another.
    Chip* chip(const QString& code) const;

  private:
    void refresh();
    void showSelected(const QString& code);

    AppScope scope_;
    SectionTitle* title_;
    QLabel* intro_;
    QLabel* label_;
    QList<Chip*> chips_;
    ChoiceGroup* choice_;
};

}  // namespace mirelo::ui
