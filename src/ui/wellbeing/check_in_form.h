#pragma once

#include <QString>

#include "ui/widgets/app_card.h"

class QLabel;
class QPushButton;

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class BusyButton;
class AppAssets;
class DecoratedField;
class FeelingChips;
class GrowingTextField;
class Kicker;
class SegmentedChoice;

// What the person has chosen on the check-in card; the defaults are a calm, middling day.
struct CheckInChoices {
    QString moodId = QStringLiteral("good");
    QString energy = QStringLiteral("medium");
    QString stress = QStringLiteral("medium");
    QString sleep = QStringLiteral("sleepOk");
};

// The check-in card: the feeling, energy, stress and sleep, the note, and the save button. It
// keeps the person's choices itself; texts follow the language without touching them.
class CheckInForm : public AppCard {
    Q_OBJECT

  public:
    explicit CheckInForm(const AppAssets& assets, QWidget* parent = nullptr);

    void setTexts(const core::CopyText& copy);
    const CheckInChoices& choices() const { return choices_; }
    QString noteText() const;
    void clearNote();

    FeelingChips* feelings() const { return feelings_; }
    SegmentedChoice* energy() const { return energy_; }
    SegmentedChoice* stress() const { return stress_; }
    SegmentedChoice* sleep() const { return sleep_; }
    GrowingTextField* note() const { return note_; }
    BusyButton* saveButton() const { return save_; }

  signals:
    void saveRequested();

  private:
    void orderFocus();

    CheckInChoices choices_;
    Kicker* kicker_;
    QLabel* intro_;
    QLabel* question_;
    FeelingChips* feelings_;
    SegmentedChoice* energy_;
    SegmentedChoice* stress_;
    SegmentedChoice* sleep_;
    GrowingTextField* note_;
    DecoratedField* noteField_;
    BusyButton* save_;
};

}  // namespace mirelo::ui
