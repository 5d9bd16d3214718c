/*
 * Exercises the profile form, its birth date picker and the language chips on the settings page.
 * The form is filled from the stored profile, then keeps its own edits until the save button hands
 * them to the state, so the tests compare three places: the fields, the state and the stored
 * document. Saving and language changes finish later than the click, which is why a wait follows
 * each press before anything is read. Stored values that the choice lists do not offer are
 * followed through display, an untouched save and a new pick.
 */
#include <QCalendarWidget>
#include <QLineEdit>
#include <QTest>

#include "settings_page_fixture.h"
#include "ui/settings/profile_choice_box.h"
#include "ui/settings/settings_language_card.h"
#include "ui/settings/settings_profile_card.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/growing_text_field.h"
#include "ui/widgets/list_tile_button.h"

namespace mirelo::ui {
namespace {

using test::runTask;
using test::SettingsPageTest;
using test::settle;

// A profile with two values the lists do not offer, "other" for the gender and "extreme" for the
// support level. The goal "study" is shown as the school goal, so a stored value and its label
// need not share a name.
QJsonObject storedProfile() {
    return {{QStringLiteral("fullName"), QStringLiteral("Ana")},
            {QStringLiteral("ageRange"), QStringLiteral("teen")},
            {QStringLiteral("email"), QStringLiteral("ana@example.pt")},
            {QStringLiteral("gender"), QStringLiteral("other")},
            {QStringLiteral("supportLevel"), QStringLiteral("extreme")},
            {QStringLiteral("primaryGoal"), QStringLiteral("study")},
            {QStringLiteral("allergies"), QStringLiteral("Pollen")},
            {QStringLiteral("sensoryPreferences"), QStringLiteral("Headphones")}};
}

// Selects the old text first so that the typed keys replace it instead of being added to it.
void retype(QLineEdit* field, const QString& text) {
    field->selectAll();
    QTest::keyClicks(field, text);
}

TEST_F(SettingsPageTest, TheFormIsFilledOnceAndKeepsEditsAcrossALanguageChange) {
    loadDocument({{QStringLiteral("personalDetails"), storedProfile()}});
    SettingsProfileCard& form = *page().profileCard();
    EXPECT_EQ(form.nameField()->text(), QStringLiteral("Ana"));
    EXPECT_EQ(form.emailField()->text(), QStringLiteral("ana@example.pt"));
    EXPECT_EQ(form.calmingAidField()->text(), QStringLiteral("Headphones"));
    EXPECT_EQ(form.allergiesField()->toPlainText(), QStringLiteral("Pollen"));
    EXPECT_EQ(form.ageBox()->currentText(), tr("ageTeen"));
    EXPECT_EQ(form.goalBox()->currentText(), tr("goalSchool"));
    // Values the lists do not have: gender shows its first entry, the others none.
    EXPECT_EQ(form.genderBox()->currentText(), tr("genderMale"));
    EXPECT_EQ(form.supportBox()->currentIndex(), -1);

    // The spaces around both texts are deliberate: the field keeps them as typed, and the save
    // below has to trim them, so "  Beatriz " is stored as "Beatriz".
    retype(form.nameField(), QStringLiteral("  Beatriz "));
    QTest::keyClicks(form.medicalNotesField(), QStringLiteral(" Asthma  "));
    // The state changing under the form (the calm screen saving the profile) leaves it alone.
    core::PersonalDetails elsewhere = state->personalDetails();
    // Puts a different name in the state while the form holds an unsaved one. The form must
    // neither show this name now nor let it win when it is saved later.
    elsewhere.fullName = QStringLiteral("Someone else");
    runTask(state->savePersonalDetails(elsewhere));
    ASSERT_TRUE(test::click(page().languageCard()->chip(QStringLiteral("en"))));
    ASSERT_TRUE(test::waitUntil([this] { return state->localeCode() == QLatin1String("en"); }));
    settle();
    EXPECT_EQ(form.nameField()->accessibleName(), QStringLiteral("Name or nickname"));
    EXPECT_EQ(form.genderBox()->currentText(), QStringLiteral("Male"));
    EXPECT_EQ(form.nameField()->text(), QStringLiteral("  Beatriz "));

    ASSERT_TRUE(test::click(form.saveButton()));
    ASSERT_TRUE(test::waitUntil([this] { return snack() == QLatin1String("Profile saved."); }));
    const core::PersonalDetails saved = state->personalDetails();
    EXPECT_EQ(saved.fullName, QStringLiteral("Beatriz"));
    EXPECT_EQ(saved.medicalNotes, QStringLiteral("Asthma"));
    // Nobody touched the choice boxes, so the stored values go back unchanged. Gender is the
    // telling case: the box shows "Male" as a fallback, yet saving what it shows would turn
    // "other" into "male".
    EXPECT_EQ(saved.gender, QStringLiteral("other"));
    EXPECT_EQ(saved.supportLevel, QStringLiteral("extreme"));
    EXPECT_EQ(saved.primaryGoal, QStringLiteral("study"));
    EXPECT_EQ(saved.ageRange, QStringLiteral("teen"));
    EXPECT_EQ(storedDocument()
                  .value(QStringLiteral("personalDetails"))
                  .toObject()
                  .value(QStringLiteral("fullName")),
              QStringLiteral("Beatriz"));
}

TEST_F(SettingsPageTest, APickedChoiceReplacesAStoredValueTheListDoesNotHave) {
    loadDocument({{QStringLiteral("personalDetails"), storedProfile()}});
    SettingsProfileCard& form = *page().profileCard();
    // The support box starts with no entry selected, so one Down key has to land on an entry. The
    // gender box starts on its first entry, Male, and the same key takes it to Female.
    form.supportBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.supportBox(), Qt::Key_Down);
    form.genderBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.genderBox(), Qt::Key_Down);
    EXPECT_EQ(form.genderBox()->currentText(), tr("genderFemale"));

    ASSERT_TRUE(test::click(form.saveButton()));
    ASSERT_TRUE(test::waitUntil([this] { return state->personalDetails().gender == "female"; }));
    // Compared with the data of the selected entry, so the test does not depend on which support
    // level comes first in the list.
    EXPECT_EQ(state->personalDetails().supportLevel, form.supportBox()->currentData().toString());
    EXPECT_NE(form.supportBox()->currentIndex(), -1);
}

// One stored birth date, as raw text, and the day the picker must have selected when it opens on
// it.
struct BirthPickerCase {
    const char* stored;
    QDate opensOn;
};

class BirthDatePicker : public SettingsPageTest,
                        public testing::WithParamInterface<BirthPickerCase> {};

TEST_P(BirthDatePicker, OpensOnTheEditorsDateOrEighteenYearsBack) {
    const BirthPickerCase& given = GetParam();
    loadDocument({{QStringLiteral("personalDetails"),
                   QJsonObject{{QStringLiteral("dateOfBirth"), given.stored}}}});
    SettingsProfileCard& form = *page().profileCard();
    ASSERT_TRUE(test::click(form.dateOfBirthRow()));
    DatePickerDialog* picker = openDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), given.opensOn);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(1900, 1, 1));
    // The last day offered is the fixture's own today, so a birth date in the future cannot be
    // picked.
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2025, 3, 4));
    QTest::keyClick(picker->calendar(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([] { return openDialogCount() == 0; }));
    // Closing with Escape leaves the stored text exactly as it was, even "not a date" or a day the
    // picker had to move into its range.
    EXPECT_EQ(form.dateOfBirth(), QString::fromLatin1(given.stored));
}

// Without a readable date the picker goes to 1 January of the year eighteen years back: 2025 - 18
// = 2007. Empty text and text that is no date take the same path.
INSTANTIATE_TEST_SUITE_P(Cases, BirthDatePicker,
                         testing::Values(BirthPickerCase{"", QDate(2007, 1, 1)},
                                         BirthPickerCase{"2010-05-17", QDate(2010, 5, 17)},
                                         // Outside the days offered: brought to the nearest one.
                                         BirthPickerCase{"1850-02-02", QDate(1900, 1, 1)},
                                         BirthPickerCase{"not a date", QDate(2007, 1, 1)}));

TEST_F(SettingsPageTest, APickedBirthDateShowsAndIsSavedOnlyWithTheForm) {
    SettingsProfileCard& form = *page().profileCard();
    EXPECT_EQ(form.dateOfBirthRow()->value(), tr("notSet"));
    ASSERT_TRUE(test::click(form.dateOfBirthRow()));
    DatePickerDialog* picker = openDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    picker->calendar()->setSelectedDate(QDate(2011, 6, 9));
    ASSERT_TRUE(test::click(picker->confirmButton()));
    ASSERT_TRUE(
        test::waitUntil([&form] { return form.dateOfBirth() == QLatin1String("2011-06-09"); }));
    EXPECT_EQ(form.dateOfBirthRow()->value(), QStringLiteral("2011-06-09"));
    // Confirming the picker changes the form alone; the state gets the date with the save button
    // further down.
    EXPECT_TRUE(state->personalDetails().dateOfBirth.isEmpty());

    // Not saved yet, the pick is where the picker opens again.
    ASSERT_TRUE(test::click(form.dateOfBirthRow()));
    picker = openDialog<DatePickerDialog>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2011, 6, 9));
    QTest::keyClick(picker->calendar(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([] { return openDialogCount() == 0; }));

    ASSERT_TRUE(test::click(form.saveButton()));
    ASSERT_TRUE(
        test::waitUntil([this] { return !state->personalDetails().dateOfBirth.isEmpty(); }));
    EXPECT_EQ(state->personalDetails().dateOfBirth, QStringLiteral("2011-06-09"));
}

TEST_F(SettingsPageTest, LanguageChipsShowTheLanguageAndPressingTheSelectedOneSetsItAgain) {
    SettingsLanguageCard& card = *page().languageCard();
    // Collects every checked chip instead of stopping at the first, so two chips checked at once
    // would fail the comparison as surely as none.
    const auto selected = [&card] {
        QStringList codes;
        for (const char* code : {"pt", "en", "es", "fr"}) {
            if (card.chip(QString::fromLatin1(code))->isChecked()) {
                codes.append(QString::fromLatin1(code));
            }
        }
        return codes;
    };
    EXPECT_EQ(selected(), QStringList{QStringLiteral("pt")});
    EXPECT_EQ(card.chip(QStringLiteral("fr"))->text(), QStringLiteral("Francês"));

    ASSERT_TRUE(test::click(card.chip(QStringLiteral("fr"))));
    ASSERT_TRUE(test::waitUntil([this] { return state->localeCode() == QLatin1String("fr"); }));
    settle();
    EXPECT_EQ(selected(), QStringList{QStringLiteral("fr")});
    EXPECT_EQ(card.chip(QStringLiteral("fr"))->text(), tr("french"));

    // Pressing the chip that is already selected changes nothing on screen, so the write count is
    // the sign that the press was handled. The value is taken just before the click to leave out
    // the writes of the first change.
    const int writes = preferences.writeCount;
    ASSERT_TRUE(test::click(card.chip(QStringLiteral("fr"))));
    ASSERT_TRUE(test::waitUntil([this, writes] { return preferences.writeCount > writes; }));
    settle();
    // A checkable button would normally switch off on a second press; the chip has to stay
    // checked.
    EXPECT_EQ(selected(), QStringList{QStringLiteral("fr")});
}

}  // namespace
}  // namespace mirelo::ui
