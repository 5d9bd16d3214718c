/*
 * Drives the check-in tab of the home shell with simulated clicks and keys, then compares the
 * widgets, the app state and the stored document. A test first prepares the harness where it needs
 * to, with its clock or a list of earlier check-ins, and then calls open(), which starts the app
 * and fills the fixture's pointers. After that the helpers choose feelings and levels, type a note
 * and save. Each helper that sends input through choose() or save() lets the event loop settle, so
 * that expectations run on a page that has caught up.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/app_state.h"
#include "core/copy_text.h"
#include "core/date_keys.h"
#include "support/run_task.h"
#include "ui/home/mirelo_home.h"
#include "ui/ui_test_support.h"
#include "ui/wellbeing/check_in_form.h"
#include "ui/wellbeing/check_in_page.h"
#include "ui/wellbeing/feeling_chips.h"
#include "ui/wellbeing/recent_check_ins_card.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/growing_text_field.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/segment_button.h"
#include "ui/widgets/segmented_choice.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

using test::settle;

// Used for both the navigation bar's destination and the tab's screen, so the two must keep the
// same order.
constexpr int kCheckInTab = 2;

// Looks the text up under its key, so a change of English wording does not break the tests that
// use it.
QString en(const char* key) {
    return core::CopyText(QStringLiteral("en")).t(QString::fromLatin1(key));
}

// The creation time doubles as the id, so entries passed in one list need different times.
QJsonObject storedCheckIn(const QString& createdAt, const QString& mood, const QString& energy,
                          const QString& stress, const QString& sleep, const QString& note) {
    // The keys must match those the app reads, since this object goes into the stored document as
    // it is.
    return {{QStringLiteral("id"), createdAt},  {QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("moodId"), mood},   {QStringLiteral("energy"), energy},
            {QStringLiteral("stress"), stress}, {QStringLiteral("sleep"), sleep},
            {QStringLiteral("note"), note},     {QStringLiteral("syncStatus"), "synced"}};
}

// The home shell in English on the check-in tab, reached through the navigation bar.
class CheckInPageTest : public testing::Test {
  protected:
    // The document has to be stored before start(). With welcome and privacy both marked as done,
    // the first screen is expected to be the home shell, and the cast below gives null if any
    // other screen comes up. The function returns void because the ASSERT macros need that.
    void open(QJsonArray checkIns = {}) {
        harness.storeDocument({{QStringLiteral("localeCode"), "en"},
                               {QStringLiteral("welcomeCompleted"), true},
                               {QStringLiteral("privacyAccepted"), true},
                               {QStringLiteral("checkIns"), checkIns}});
        AppRoot& root = harness.start();
        home = qobject_cast<MireloHome*>(root.currentScreen());
        ASSERT_NE(home, nullptr);
        // Goes through the bar and not through a direct tab call, so the way a person reaches the
        // page is covered as well.
        QTest::mouseClick(home->navigationBar()->destination(kCheckInTab), Qt::LeftButton);
        settle();
        page = qobject_cast<CheckInPage*>(home->tabScreen(kCheckInTab));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->isVisible());
        form = page->form();
    }

    core::AppState& state() { return harness.root->state(); }

    // A disabled button ignores a simulated click, so the state is checked first; otherwise the
    // failure would only show later, as a wrong choice.
    void choose(QAbstractButton* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void chooseFeeling(const char* id) { choose(form->feelings()->chip(QString::fromLatin1(id))); }
    // Finds the segment by its object name, for example "segment-low". The search stays inside the
    // given choice because energy and stress share values such as "medium". An unknown value finds
    // nothing, and choose() then fails on the null pointer.
    void chooseLevel(SegmentedChoice* choice, const char* value) {
        choose(choice->findChild<SegmentButton*>(QStringLiteral("segment-") +
                                                 QString::fromLatin1(value)));
    }
    // Splits the text at line breaks and presses Return between the parts, so "a\nb" becomes a,
    // Return, b. The field therefore gets its line break from the key, as it would from a person.
    // Spaces at either end are typed too, which the trimming tests rely on.
    void typeNote(const QString& text) {
        form->note()->setFocus();
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(form->note(), Qt::Key_Return);
            }
            QTest::keyClicks(form->note(), lines.at(i));
        }
    }
    // Presses Save from the keyboard, as a person tabbing to it would.
    void save() {
        QPushButton* button = form->saveButton();
        ASSERT_TRUE(button->isEnabled());
        // Save must hold the focus before the key goes down; a later test also checks that the
        // focus is still there after saving.
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        // Saving finishes through the event loop. The limit of 50 rounds keeps a save that never
        // ends from hanging the run; the expectations after it then fail instead.
        for (int i = 0; i < 50 && page->isSaving(); ++i) {
            settle();
        }
        // One more round once the saving flag has dropped, so that events still queued are handled
        // before the test looks at the page.
        settle();
    }

    // Without a host the result is an empty string, so a missing message shows up as a text
    // mismatch and not as a crash.
    QString snack() const {
        SnackHost* host = SnackHost::find(page);
        return host == nullptr ? QString() : host->currentText();
    }
    // Keeps the order of the rows, so comparing the whole list checks order and number as well as
    // the texts.
    QStringList rowTitles() const {
        QStringList titles;
        for (const InfoRow* row : page->recent()->rows()) {
            titles.append(row->titleLabel()->text());
        }
        return titles;
    }

    test::RootHarness harness;
    // This and the two pointers below are null until open() has run, so a test has to call it
    // before any other helper.
    MireloHome* home = nullptr;
    CheckInPage* page = nullptr;
    CheckInForm* form = nullptr;
};

// With no stored check-ins the form shows its defaults, and the history shows its empty text in
// place of rows.
TEST_F(CheckInPageTest, StartsOnTheDefaultsWithAnEmptyHistory) {
    open();
    // These are stored ids, not labels: the mood "good" is shown as "Calm".
    EXPECT_EQ(form->feelings()->chosen(), QStringLiteral("good"));
    EXPECT_EQ(form->energy()->selected(), QStringLiteral("medium"));
    EXPECT_EQ(form->stress()->selected(), QStringLiteral("medium"));
    EXPECT_EQ(form->sleep()->selected(), QStringLiteral("sleepOk"));
    EXPECT_EQ(form->note()->placeholderText(), en("optionalNoteHint"));
    EXPECT_EQ(form->note()->accessibleName(), en("optionalNote"));
    EXPECT_EQ(form->saveButton()->text(), en("saveCheckIn"));
    EXPECT_TRUE(page->recent()->emptyText()->isVisible());
    EXPECT_EQ(page->recent()->emptyText()->text(), en("noHistory"));
    EXPECT_TRUE(page->recent()->rows().isEmpty());
    QStringList labels;
    for (const Chip* chip : form->feelings()->chips()) {
        labels.append(chip->text());
    }
    // Written out rather than looked up with en(), so this pins the English labels themselves
    // together with their order.
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Calm"), QStringLiteral("Unsure"),
                                   QStringLiteral("Overwhelmed"), QStringLiteral("Frustrated"),
                                   QStringLiteral("Distressed")}));
}

// A second save on the same local day replaces the first entry. The choices stay on the form after
// a save, while the note is cleared.
TEST_F(CheckInPageTest, TwoSavesOnADayLeaveTheLaterOneAndKeepTheChoices) {
    open();
    chooseFeeling("overwhelmed");
    chooseFeeling("overwhelmed");  // the chosen one stays chosen
    EXPECT_EQ(form->feelings()->chosen(), QStringLiteral("overwhelmed"));
    chooseLevel(form->energy(), "low");
    chooseLevel(form->stress(), "high");
    chooseLevel(form->sleep(), "sleepBad");
    // The spaces at both ends should go and the inner line break should stay, which leaves "Loud
    // bus\nslept late".
    typeNote(QStringLiteral("  Loud bus\nslept late  "));
    save();

    ASSERT_EQ(state().checkIns().size(), 1);
    core::CheckInEntry first = state().checkIns().at(0);
    EXPECT_EQ(first.moodId, QStringLiteral("overwhelmed"));
    EXPECT_EQ(first.energy, QStringLiteral("low"));
    EXPECT_EQ(first.stress, QStringLiteral("high"));
    EXPECT_EQ(first.sleep, QStringLiteral("sleepBad"));
    EXPECT_EQ(first.note, QStringLiteral("Loud bus\nslept late"));
    EXPECT_EQ(first.syncStatus, core::SyncStatus::synced);
    EXPECT_EQ(snack(), en("checkInSaved"));
    // Only the note is emptied after a successful save; the four choices below keep what was
    // picked.
    EXPECT_EQ(form->note()->toPlainText(), QString());
    EXPECT_EQ(form->feelings()->chosen(), QStringLiteral("overwhelmed"));
    EXPECT_EQ(form->energy()->selected(), QStringLiteral("low"));
    EXPECT_EQ(form->stress()->selected(), QStringLiteral("high"));
    EXPECT_EQ(form->sleep()->selected(), QStringLiteral("sleepBad"));
    EXPECT_EQ(rowTitles(), QStringList{QStringLiteral("2025-03-04 - Overwhelmed")});
    // The three levels share the first line, and the note follows on lines of its own with its
    // line break kept.
    EXPECT_EQ(page->recent()->rows().at(0)->bodyLabel()->text(),
              QStringLiteral("Energy: Low | Stress: High | Sleep: Bad\nLoud bus\nslept late"));
    EXPECT_FALSE(page->recent()->emptyText()->isVisible());

    // Three hours are 10,800,000,000 microseconds, more than a 32-bit int holds, hence the qint64
    // factor. The step must not pass midnight: the row below still expects 2025-03-04.
    harness.clock.advanceMicros(3 * 3600 * qint64(1000000));
    chooseFeeling("frustrated");
    save();
    ASSERT_EQ(state().checkIns().size(), 1);
    const core::CheckInEntry later = state().checkIns().at(0);
    EXPECT_EQ(later.moodId, QStringLiteral("frustrated"));
    // Id and creation time both come from the time of the second save, so the entry is a new one
    // and not the old one edited. The comparison holds only while the clock has not moved since
    // that save.
    EXPECT_EQ(later.id, QString::number(harness.clock.nowMicros()));
    EXPECT_EQ(later.createdAt, core::localTimestamp(harness.clock.nowMicros()));
    // The field was cleared by the first save, and the replacement does not take over the earlier
    // note.
    EXPECT_EQ(later.note, QString());
    EXPECT_TRUE(form->saveButton()->hasFocus()) << "the keyboard stays on Save";
    EXPECT_EQ(rowTitles(), QStringList{QStringLiteral("2025-03-04 - Frustrated")});
    // Reads the document back to show that the replacement reached storage too, with no second
    // entry left beside it.
    const QJsonArray saved = harness.storedDocument().value(QStringLiteral("checkIns")).toArray();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).toObject().value(QStringLiteral("moodId")).toString(),
              QStringLiteral("frustrated"));
}

// Trimming removes line breaks as well as spaces, so this note becomes an empty string and the row
// ends after the levels, without a blank second line.
TEST_F(CheckInPageTest, ANoteOfSpacesIsStoredEmptyAndAddsNoLine) {
    open();
    typeNote(QStringLiteral("   \n  "));
    save();
    ASSERT_EQ(state().checkIns().size(), 1);
    EXPECT_EQ(state().checkIns().at(0).note, QString());
    EXPECT_EQ(page->recent()->rows().at(0)->bodyLabel()->text(),
              QStringLiteral("Energy: Medium | Stress: Medium | Sleep: Ok"));
}

TEST_F(CheckInPageTest, ShowsTheNewestSevenAndStoredValuesThatAreNotKeysAsThemselves) {
    QJsonArray stored;
    // Counts down so that the newest entry comes first: index 0 is 9 March and index 1 is 8 March,
    // which the two replacements below depend on. The date pattern has room for one digit only, so
    // the days must stay below 10.
    for (int day = 9; day >= 1; --day) {
        stored.append(storedCheckIn(QStringLiteral("2025-03-0%1T08:00:00.000").arg(day),
                                    QStringLiteral("good"), QStringLiteral("high"),
                                    QStringLiteral("low"), QStringLiteral("sleepGood"), {}));
    }
    // The newest one: a mood and values this version does not know, and a note to trim.
    stored[0] = storedCheckIn(QStringLiteral("2025-03-09T08:00:00.000"), QStringLiteral("sleepy"),
                              QStringLiteral("extreme"), QStringLiteral("Alta"),
                              QStringLiteral("sleepOk"), QStringLiteral("  bad dream  "));
    // A stored note of blanks must add no line to its row, just like a typed one.
    stored[1] =
        storedCheckIn(QStringLiteral("2025-03-08T08:00:00.000"), QStringLiteral("distressed"),
                      QStringLiteral("low"), QStringLiteral("medium"), QStringLiteral("sleepBad"),
                      QStringLiteral("   "));
    // Set before open() starts the app, and later than the newest entry, which is from 08:00 on
    // the same day.
    harness.clock.setLocal(2025, 3, 9, 20, 0);
    open(stored);

    // Nine entries are stored and seven shown, so 2 and 1 March are left out. The unknown mood
    // "sleepy" appears as "Calm".
    EXPECT_EQ(rowTitles(), (QStringList{
                               QStringLiteral("2025-03-09 - Calm"),
                               QStringLiteral("2025-03-08 - Distressed"),
                               QStringLiteral("2025-03-07 - Calm"),
                               QStringLiteral("2025-03-06 - Calm"),
                               QStringLiteral("2025-03-05 - Calm"),
                               QStringLiteral("2025-03-04 - Calm"),
                               QStringLiteral("2025-03-03 - Calm"),
                           }));
    const QList<InfoRow*>& rows = page->recent()->rows();
    // Unlike the mood, an unknown level has no fallback: "extreme" and "Alta" appear exactly as
    // stored. The note is trimmed for display.
    EXPECT_EQ(rows.at(0)->bodyLabel()->text(),
              QStringLiteral("Energy: extreme | Stress: Alta | Sleep: Ok\nbad dream"));
    EXPECT_EQ(rows.at(1)->bodyLabel()->text(),
              QStringLiteral("Energy: Low | Stress: Medium | Sleep: Bad"));
    EXPECT_EQ(rows.at(2)->bodyLabel()->text(),
              QStringLiteral("Energy: High | Stress: Low | Sleep: Good"));
    EXPECT_FALSE(page->recent()->emptyText()->isVisible());
}

TEST_F(CheckInPageTest, AFailedSaveSaysSoAndKeepsEveryChoiceAndTheNote) {
    open();
    chooseFeeling("distressed");
    chooseLevel(form->stress(), "high");
    typeNote(QStringLiteral("Panic at school"));
    // Switched on only after open(), so that starting the app is not affected and the save is what
    // fails.
    harness.store.failWrites = true;
    save();

    EXPECT_EQ(snack(), en("saveFailed"));
    EXPECT_EQ(form->note()->toPlainText(), QStringLiteral("Panic at school"));
    EXPECT_EQ(form->feelings()->chosen(), QStringLiteral("distressed"));
    EXPECT_EQ(form->stress()->selected(), QStringLiteral("high"));
    EXPECT_TRUE(form->saveButton()->isEnabled());
    // The failed entry must not have reached the document.
    EXPECT_TRUE(harness.storedDocument().value(QStringLiteral("checkIns")).toArray().isEmpty());

    // Saves again without touching the form, which shows that what was kept is still complete
    // enough to be stored.
    harness.store.failWrites = false;
    save();
    const QJsonArray saved = harness.storedDocument().value(QStringLiteral("checkIns")).toArray();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.at(0).toObject().value(QStringLiteral("note")).toString(),
              QStringLiteral("Panic at school"));
    EXPECT_EQ(form->note()->toPlainText(), QString());
}

// The same form pointer is used throughout, so the page has to survive both the tab change and the
// new language, not be built anew.
TEST_F(CheckInPageTest, ChoicesAndNoteSurviveOtherTabsAndAChangeOfLanguage) {
    open();
    chooseFeeling("uncertain");
    chooseLevel(form->sleep(), "sleepGood");
    typeNote(QStringLiteral("half written"));
    QTest::mouseClick(home->navigationBar()->destination(0), Qt::LeftButton);
    settle();
    QTest::mouseClick(home->navigationBar()->destination(kCheckInTab), Qt::LeftButton);
    settle();
    // The change of language is a task, so it is run to its end before the texts are read.
    test::runTask(state().setLocale(QStringLiteral("fr")));
    settle();

    // Choices are compared by id, which does not depend on the language; only the visible texts
    // below should turn French.
    EXPECT_EQ(form->feelings()->chosen(), QStringLiteral("uncertain"));
    EXPECT_EQ(form->sleep()->selected(), QStringLiteral("sleepGood"));
    EXPECT_EQ(form->note()->toPlainText(), QStringLiteral("half written"));
    const core::CopyText fr(QStringLiteral("fr"));
    EXPECT_EQ(form->saveButton()->text(), fr.t(QStringLiteral("saveCheckIn")));
    EXPECT_EQ(form->feelings()->chip(QStringLiteral("uncertain"))->text(),
              fr.t(QStringLiteral("feelingUncertain")));
    EXPECT_EQ(page->recent()->emptyText()->text(), fr.t(QStringLiteral("noHistory")));
}

TEST_F(CheckInPageTest, TabWalksTheCardInReadingOrder) {
    open();
    form->feelings()->chip(QStringLiteral("good"))->setFocus(Qt::TabFocusReason);
    QStringList walked;
    // Records the focused widget first and then presses Tab, so six rounds give six stops. Where
    // the sixth Tab lands is not checked.
    for (int i = 0; i < 6; ++i) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        // A segment button sits two levels below its choice, so the grandparent is tested. If it
        // is a SegmentedChoice, its name is recorded in place of the segment's, and the result
        // does not depend on which segment takes the focus. Another layer between them would break
        // this lookup.
        const QWidget* choice =
            focused->parentWidget() != nullptr ? focused->parentWidget()->parentWidget() : nullptr;
        walked.append(qobject_cast<const SegmentedChoice*>(choice) != nullptr
                          ? choice->objectName()
                          : focused->objectName());
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    // One stop for the feelings and one for each level, as for any group of choices.
    EXPECT_EQ(walked,
              (QStringList{QStringLiteral("feeling-good"), QStringLiteral("energyChoice"),
                           QStringLiteral("stressChoice"), QStringLiteral("sleepChoice"),
                           QStringLiteral("checkInNote"), QStringLiteral("saveCheckInButton")}));
}

}  // namespace
}  // namespace mirelo::ui
