/*
 * Builds the check-in card and keeps its current answers in choices_. The change signal of each
 * choice control writes the new value there, and setTexts hands the values back when it sets the
 * options in another language, so the answers outlast the switch. The note is the exception: it
 * lives only in its text field. The form saves nothing itself; a click on the button goes out as
 * saveRequested, and the receiver then reads choices() and noteText().
 */
#include "ui/wellbeing/check_in_form.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/copy_text.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/wellbeing/feeling_chips.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/growing_text_field.h"
#include "ui/widgets/input_decoration.h"
#include "ui/widgets/kicker.h"
#include "ui/widgets/segment_button.h"
#include "ui/widgets/segmented_choice.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// Each key is both the stored value and the catalogue key: "low" becomes the option {"low",
// copy.t("low")}. What choices_ holds therefore does not depend on the language.
QList<ChoiceOption> options(const core::CopyText& copy, std::initializer_list<const char*> keys) {
    QList<ChoiceOption> list;
    for (const char* key : keys) {
        const QString value = QString::fromLatin1(key);
        list.append({value, copy.t(value)});
    }
    return list;
}

}  // namespace

// Only the structure is made here. Labels, options and the tab order come from setTexts, which has
// to run before the card is usable.
CheckInForm::CheckInForm(const AppAssets& assets, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      kicker_(new Kicker()),
      intro_(new TextLabel()),
      question_(new TextLabel()),
      feelings_(new FeelingChips(assets)),
      energy_(new SegmentedChoice(assets)),
      stress_(new SegmentedChoice(assets)),
      sleep_(new SegmentedChoice(assets)),
      note_(new GrowingTextField(2, 4)),
      noteField_(new DecoratedField(note_, {})),
      save_(new BusyButton(ButtonKind::filled, QString())) {
    setObjectName(QStringLiteral("checkInForm"));
    setStyleRole(*intro_, "body");
    setStyleRole(*question_, "choiceLabel");
    intro_->setWordWrap(true);
    question_->setWordWrap(true);
    intro_->setObjectName(QStringLiteral("checkInIntro"));
    question_->setObjectName(QStringLiteral("moodQuestion"));
    energy_->setObjectName(QStringLiteral("energyChoice"));
    stress_->setObjectName(QStringLiteral("stressChoice"));
    sleep_->setObjectName(QStringLiteral("sleepChoice"));
    note_->setObjectName(QStringLiteral("checkInNote"));
    save_->setObjectName(QStringLiteral("saveCheckInButton"));
    save_->setIdleIcon(assets.icon(QStringLiteral("save"), buttonContentColor(ButtonKind::filled)));
    // constFirst() needs a non-empty list, so FeelingChips has to make its chips in its own
    // constructor, as it does.
    question_->setBuddy(feelings_->chips().constFirst());

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(kicker_);
    layout->addWidget(intro_);
    auto* mood = new QVBoxLayout();
    mood->setSpacing(metrics::spaceMd);
    mood->addWidget(question_);
    mood->addWidget(feelings_);
    layout->addLayout(mood);
    layout->addWidget(energy_);
    layout->addWidget(stress_);
    layout->addWidget(sleep_);
    layout->addWidget(noteField_);
    layout->addWidget(save_, 0, Qt::AlignLeft);

    // The default feeling is marked before the signal is connected, so this call cannot write back
    // into choices_. The other three defaults are passed to setOptions in setTexts.
    feelings_->setChosen(choices_.moodId);
    connect(feelings_, &FeelingChips::chosenChanged, this,
            [this](const QString& id) { choices_.moodId = id; });
    connect(energy_, &SegmentedChoice::selectionChanged, this,
            [this](const QString& value) { choices_.energy = value; });
    connect(stress_, &SegmentedChoice::selectionChanged, this,
            [this](const QString& value) { choices_.stress = value; });
    connect(sleep_, &SegmentedChoice::selectionChanged, this,
            [this](const QString& value) { choices_.sleep = value; });
    connect(save_, &QPushButton::clicked, this, &CheckInForm::saveRequested);
}

void CheckInForm::setTexts(const core::CopyText& copy) {
    kicker_->setKickerText(copy.t(QStringLiteral("checkInTitle")));
    intro_->setText(copy.t(QStringLiteral("checkInIntro")));
    question_->setText(copy.t(QStringLiteral("mood")));
    // Reads the question back from its label, so it has to come after the line that sets it.
    feelings_->setAccessibleName(question_->text());
    feelings_->setLabels(copy);
    energy_->setLabel(copy.t(QStringLiteral("energy")));
    energy_->setOptions(options(copy, {"low", "medium", "high"}), choices_.energy);
    stress_->setLabel(copy.t(QStringLiteral("stress")));
    stress_->setOptions(options(copy, {"low", "medium", "high"}), choices_.stress);
    sleep_->setLabel(copy.t(QStringLiteral("sleep")));
    // The default sleepOk has to be among these keys for a segment to match it, just as medium has
    // to be among the keys for energy and stress.
    sleep_->setOptions(options(copy, {"sleepBad", "sleepOk", "sleepGood"}), choices_.sleep);
    noteField_->setDecoration(inputDecoration(copy.t(QStringLiteral("optionalNote")),
                                              copy.t(QStringLiteral("optionalNoteHint"))));
    save_->setText(copy.t(QStringLiteral("saveCheckIn")));
    save_->setAccessibleName(save_->text());
    // Has to follow the setOptions calls, because orderFocus links the segments that exist at that
    // moment.
    orderFocus();
}

// The segments are made after the note and the button, so Tab would reach them last.
void CheckInForm::orderFocus() {
    QList<QWidget*> chain;
    for (Chip* chip : feelings_->chips()) {
        chain.append(chip);
    }
    for (const SegmentedChoice* choice : {energy_, stress_, sleep_}) {
        for (SegmentButton* segment : choice->segments()) {
            chain.append(segment);
        }
    }
    chain.append(note_);
    chain.append(save_);
    // Links neighbours from front to back: for a, b, c it calls (a, b) and then (b, c). Each call
    // places the second widget after the first, so the first must already be in its place.
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
    }
}

// Returns the note untrimmed, so that a caller can compare two readings and notice any edit, even
// an added space.
QString CheckInForm::noteText() const {
    return note_->toPlainText();
}

void CheckInForm::clearNote() {
    note_->clear();
}

}  // namespace mirelo::ui
