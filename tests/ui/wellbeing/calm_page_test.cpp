/*
 * Checks the calm page against the state behind it: the chosen feeling decides its name, message,
 * guided steps and urgent notice, while the profile decides the pictures and the caregiver's
 * contact. Most tests change the state or press a widget, let the queued work run and then read
 * the labels. Others make saving fail, leave out picture files or resize the feeling card. The
 * last test needs no page and loads the pictures straight from the bundle.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>

#include "core/feelings.h"
#include "core/personal_details.h"
#include "ui/screen_fixture.h"
#include "ui/wellbeing/calm_exercise_row.h"
#include "ui/wellbeing/calm_page.h"
#include "ui/wellbeing/caregiver_contact.h"
#include "ui/wellbeing/emotion_choice_tile.h"
#include "ui/wellbeing/emotion_preview_image.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/responsive_grid.h"

namespace mirelo::ui {
namespace {

class CalmPageTest : public test::ScreenTest {
  protected:
    // Built on first use and kept, so a test may set the language, window size or profile before
    // the page exists. Later calls return the same page, which then has to follow changes by
    // itself.
    CalmPage& page() {
        if (page_ == nullptr) {
            page_ = &show(new CalmPage(scope()));
        }
        return *page_;
    }

    // The id is passed on unchecked, which lets a test store a feeling that the page does not
    // know.
    void chooseFeeling(const char* id) {
        test::runTask(state->updateFeeling(QString::fromLatin1(id)));
        test::settle();
    }

    // The phone is written every time: leaving it out stores an empty one and does not keep the
    // last.
    void setProfile(const char* ageRange, const char* gender, const char* phone = "") {
        core::PersonalDetails details = state->personalDetails();
        details.ageRange = QString::fromLatin1(ageRange);
        details.gender = QString::fromLatin1(gender);
        details.caregiverPhone = QString::fromUtf8(phone);
        test::runTask(state->savePersonalDetails(details));
        test::settle();
    }

    QStringList guidedTitles() {
        QStringList titles;
        for (InfoRow* row : page().guidedRows()) {
            titles.append(row->titleLabel()->text());
        }
        return titles;
    }

    // Finds a label by its object name at any depth below the page; the result is null if there is
    // none.
    QLabel* label(const char* name) { return page().findChild<QLabel*>(QString::fromLatin1(name)); }

    BottomSheet* openExercise(int index) {
        page().exerciseRows().at(index)->click();
        return openDialog<BottomSheet>();
    }

    CalmPage* page_ = nullptr;
};

TEST_F(CalmPageTest, AStoredFeelingThatIsNotOneOfTheFiveShowsCalm) {
    setLanguage("en");
    // "sleepy" matches no known feeling, so the page must fall back to the first tile and its two
    // steps rather than show nothing chosen.
    chooseFeeling("sleepy");
    EXPECT_EQ(label("feelingName")->text(), QStringLiteral("Calm"));
    EXPECT_TRUE(page().feelingTiles().first()->isChecked());
    EXPECT_EQ(guidedTitles(), (QStringList{QStringLiteral("1. Name one small win"),
                                           QStringLiteral("2. Choose the next routine task")}));
    // isVisibleTo() asks whether the notice would show if the page did, so the answer does not
    // depend on the window being on screen.
    EXPECT_FALSE(page().urgentNotice()->isVisibleTo(&page()));
}

TEST_F(CalmPageTest, UrgentFeelingsShowTheNoticeWithThePhoneOrItsFallBack) {
    struct Case {
        const char* feeling;
        const char* phone;
        bool notice;
        const char* body;
    };
    // The phone is trimmed, with inner spaces kept: "  +351 912 345 678 \n" becomes "+351 912 345
    // 678". One that is empty or all spaces gives the label "Caregiver phone" instead. A usable
    // phone does not bring up the notice for a feeling that is not urgent, as the last two cases
    // show.
    const Case cases[] = {
        {"distressed", "  +351 912 345 678 \n", true, "+351 912 345 678"},
        {"distressed", "   ", true, "Caregiver phone"},
        {"overwhelmed", "", true, "Caregiver phone"},
        {"uncertain", "912", false, ""},
        {"good", "912", false, ""},
    };
    setLanguage("en");
    // One page serves all the cases, so the notice must also go away again when an urgent feeling
    // is followed by "uncertain".
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.feeling << " / phone " << c.phone);
        setProfile("adult", "male", c.phone);
        chooseFeeling(c.feeling);
        NoticeBox* notice = page().urgentNotice();
        EXPECT_EQ(notice->isVisibleTo(&page()), c.notice) << c.feeling;
        if (c.notice) {
            EXPECT_EQ(
                notice->row()->titleLabel()->text(),
                QStringLiteral("This state is urgent and should be visible to the caregiver."));
            // The notice's own words, then the contact set apart in a chip of its own.
            EXPECT_TRUE(notice->row()->bodyLabel()->isHidden());
            EXPECT_EQ(page().caregiverContact()->text(), QString::fromUtf8(c.body)) << c.feeling;
            EXPECT_TRUE(page().caregiverContact()->isVisibleTo(notice));
        }
        // Outside the check for the notice on purpose: the SOS button has to be there for every
        // feeling.
        EXPECT_TRUE(page().sosButton()->isVisibleTo(&page())) << c.feeling;
        EXPECT_EQ(page().sosButton()->text(), QStringLiteral("Send SOS alert"));
    }
}

TEST_F(CalmPageTest, NestedStepsAreNumberedInReadingOrderAndIndentedByDepth) {
    setLanguage("en");
    chooseFeeling("overwhelmed");
    EXPECT_EQ(guidedTitles(), (QStringList{QStringLiteral("1. Stabilize your environment"),
                                           QStringLiteral("2. Use a comfort aid"),
                                           QStringLiteral("3. Step into a quieter area"),
                                           QStringLiteral("4. Regulate breathing"),
                                           QStringLiteral("5. Restart with one tiny task")}));
    const QList<InfoRow*> rows = page().guidedRows();
    // Measured from the first row, so the page's own margins do not count.
    const int left = rows.at(0)->mapTo(&page(), QPoint()).x();
    // The second and third steps belong under the first and sit 18 pixels further in; the fourth
    // is back at the outer level. The numbers run on from 1 to 5 regardless of depth.
    const int indents[] = {0, 18, 18, 0, 0};
    for (int index = 0; index < rows.size(); ++index) {
        EXPECT_EQ(rows.at(index)->mapTo(&page(), QPoint()).x() - left, indents[index]) << index;
    }
    EXPECT_EQ(rows.at(1)->bodyLabel()->text(),
              QStringLiteral("Headphones, blanket, weighted item, or other support."));
}

TEST_F(CalmPageTest, PicturesFollowTheProfileAndFamilyShowsTheAdultOnes) {
    struct Case {
        const char* ageRange;
        const char* gender;
        const char* pictureOf;
        const char* body;
    };
    // Two values have no pictures of their own: "family" uses the adult ones but is still named in
    // the text, while "other" uses the male ones and is also shown as "Male".
    const Case cases[] = {
        {"family", "female", "adult-female", "Age group: Family/caregiver | Gender: Female"},
        {"child", "other", "child-male", "Age group: Child | Gender: Male"},
        {"teen", "female", "teen-female", "Age group: Teenager | Gender: Female"},
    };
    setLanguage("en");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ageRange << " / " << c.gender);
        setProfile(c.ageRange, c.gender);
        auto* profile = page().findChild<InfoRow*>(QStringLiteral("profileSnapshot"));
        EXPECT_EQ(profile->titleLabel()->text(), QStringLiteral("Support profile"));
        EXPECT_EQ(profile->bodyLabel()->text(), QString::fromLatin1(c.body));
        // The tiles follow the order of core::kFeelings, so one index names both the tile and its
        // file.
        for (int index = 0; index < 5; ++index) {
            const QString name =
                QStringLiteral("assets/images/emotions/%1-%2.png")
                    .arg(QLatin1String(c.pictureOf), QLatin1String(core::kFeelings.at(index).id));
            EmotionChoiceTile* tile = page().feelingTiles().at(index);
            ASSERT_TRUE(tile->showsPicture()) << qPrintable(name);
            // Compared as images because QPixmap has no comparison of its own; QImage compares the
            // contents.
            EXPECT_EQ(tile->picture().toImage(), assets.assetImage(name).toImage())
                << qPrintable(name);
        }
        EXPECT_TRUE(page().preview()->showsPicture());
    }
}

TEST_F(CalmPageTest, TheFeelingGridHasFiveThreeOrTwoColumnsByTheCardsWidth) {
    // The pairs sit on both sides of each limit: up to 519 gives two columns, 520 to 719 three,
    // and 720 or more five.
    const std::pair<int, int> cases[] = {{500, 2}, {519, 2}, {520, 3}, {600, 3},
                                         {719, 3}, {720, 5}, {800, 5}};
    for (const auto& [cardWidth, columns] : cases) {
        AppCard* card = page().feelingCard();
        // The card itself is resized, not the window, so the width under test is exact to the
        // pixel.
        card->resize(cardWidth, card->heightForWidth(cardWidth));
        test::settle();
        EXPECT_EQ(page().feelingGrid()->columns(), columns) << cardWidth;
        const QWidget* tile = page().feelingTiles().first();
        // Tiles keep their shape whatever the number of columns, about 82 wide for every 100 high.
        // The tolerance leaves room for sizes rounded to whole pixels.
        EXPECT_NEAR(tile->width() / static_cast<double>(tile->height()), 0.82, 0.01) << cardWidth;
    }
}

TEST_F(CalmPageTest, TappingATileSavesTheFeelingAndSaysSo) {
    setLanguage("en");
    page();
    QTest::mouseClick(page().feelingTiles().at(3), Qt::LeftButton);
    // The state changes some time after the click. Settling afterwards lets the tiles, the name
    // and the message catch up before they are read.
    ASSERT_TRUE(test::waitUntil(
        [this] { return state->selectedFeelingId() == QLatin1String("frustrated"); }));
    test::settle();
    EXPECT_EQ(snack(), QStringLiteral("Feeling updated."));
    EXPECT_TRUE(page().feelingTiles().at(3)->isChecked());
    EXPECT_FALSE(page().feelingTiles().at(0)->isChecked());
    EXPECT_EQ(label("feelingName")->text(), QStringLiteral("Frustrated"));
}

TEST_F(CalmPageTest, TheChosenFeelingsMessageGlidesIntoViewAndTheKeyboardStaysOnTheTile) {
    setLanguage("en");
    // Set before the page is built and kept low enough that the message starts out below the
    // visible part.
    window.resize(1280, 720);
    page();
    test::settle();
    QScrollBar* bar = page().verticalScrollBar();
    ASSERT_EQ(bar->value(), 0);
    QWidget* message = label("feelingMessage");
    // The message's rectangle is moved into the viewport's coordinates and must lie wholly inside,
    // so a message cut off at the edge does not count.
    const auto inView = [&] {
        const QRect shown(message->mapTo(page().viewport(), QPoint(0, 0)), message->size());
        return page().viewport()->rect().contains(shown);
    };
    // Without this check the wait below could succeed at once and prove nothing about scrolling.
    ASSERT_FALSE(inView()) << "the window is tall enough to show the message without scrolling";

    QWidget* tile = page().feelingTiles().at(2);
    tile->setFocus(Qt::TabFocusReason);
    QTest::keyClick(tile, Qt::Key_Space);
    // The page glides rather than jumps, so this waits for the message to arrive instead of
    // reading one position.
    ASSERT_TRUE(test::waitUntil(inView));
    EXPECT_EQ(QApplication::focusWidget(), tile);
    EXPECT_EQ(label("feelingMessage")->text(), tr("feelingOverwhelmedMsg"));
}

TEST_F(CalmPageTest, AFailedSaveShowsItsMessageAndNoConfirmation) {
    setLanguage("en");
    page();
    // Switched on after the page is built, so the failure meets only what the test does from here
    // on.
    preferences.failWrites = true;
    QTest::mouseClick(page().feelingTiles().at(4), Qt::LeftButton);
    ASSERT_TRUE(test::waitUntil([this] { return !snack().isEmpty(); }));
    EXPECT_EQ(snack(), tr("saveFailed"));

    // SOS adds a message of its own, though the feeling's is still shown.
    const auto messages = [this] {
        return snacks->pending().size() + (snacks->currentText().isEmpty() ? 0 : 1);
    };
    const auto before = messages();
    page().sosButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return messages() > before; }));
    EXPECT_EQ(snack(), tr("saveFailed"));
    // A failed alert must leave the button usable, so that it can be sent again.
    EXPECT_TRUE(page().sosButton()->isEnabled());
}

TEST_F(CalmPageTest, ShortBreathingOpensItsFourStepsAndCloses) {
    setLanguage("en");
    // Read before the page is built by openExercise(); the later count must be higher, as opening
    // an exercise records its use.
    const int writesBefore = preferences.writeCount;
    BottomSheet* sheet = openExercise(0);
    ASSERT_NE(sheet, nullptr);
    EXPECT_GT(preferences.writeCount, writesBefore);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("exerciseTitle"))->text(),
              QStringLiteral("Short breathing"));
    QStringList steps;
    // The step labels share one object name, so findChildren() gathers them all and the comparison
    // covers their number and order too.
    for (QLabel* text : sheet->findChildren<QLabel*>(QStringLiteral("exerciseStepText"))) {
        steps.append(text->text());
    }
    EXPECT_EQ(steps, (QStringList{QStringLiteral("Place both feet on the floor"),
                                  QStringLiteral("Breathe in slowly for 4 seconds"),
                                  QStringLiteral("Breathe out slowly for 6 seconds"),
                                  QStringLiteral("Repeat three times")}));
    // QPointer turns null when the sheet is deleted. The wait can therefore accept either a
    // deleted or a hidden sheet without touching a pointer that no longer leads anywhere.
    QPointer<BottomSheet> open(sheet);
    sheet->findChild<QPushButton*>(QStringLiteral("closeExercise"))->click();
    EXPECT_TRUE(test::waitUntil([&open] { return open == nullptr || !open->isVisible(); }));
    EXPECT_EQ(openDialogCount(), 0);
}

TEST_F(CalmPageTest, AnExerciseOpensEvenWhenItsUseCannotBeSaved) {
    setLanguage("en");
    page();
    preferences.failWrites = true;
    BottomSheet* sheet = openExercise(3);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->findChild<QLabel*>(QStringLiteral("exerciseTitle"))->text(),
              QStringLiteral("Ask for help"));
    // Closed here, and its queued work run, so no open sheet is left over when the fixture is
    // taken down.
    sheet->reject();
    test::settle();
}

// An asset folder with the icons but without the feeling pictures.
TEST_F(CalmPageTest, AMissingPictureShowsTheIconOnTheTileAndAnEmptySquare) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* variant : {"outlined", "filled"}) {
        const QString sub = QStringLiteral("icons/") + QLatin1String(variant);
        // QFile::copy() does not make folders, so the target has to exist before the icons are
        // copied out of the resources.
        QDir().mkpath(folder.filePath(sub));
        const QDir bundled(QStringLiteral(":/assets/") + sub);
        for (const QString& name : bundled.entryList(QDir::Files)) {
            QFile::copy(bundled.filePath(name), folder.filePath(sub + QLatin1Char('/') + name));
        }
    }
    const AppAssets partial(folder.path());
    // Built directly because page() would use the fixture's own assets, which include the
    // pictures.
    CalmPage& calm = show(new CalmPage(AppScope{*state, partial}));
    for (EmotionChoiceTile* tile : calm.feelingTiles()) {
        EXPECT_FALSE(tile->showsPicture());
        // grab() paints the tile into a pixmap, so the drawing without a picture is really run and
        // not just asked about.
        EXPECT_FALSE(tile->grab().isNull());
    }
    EXPECT_FALSE(calm.preview()->showsPicture());
}

TEST(EmotionPicturesTest, EveryPictureTheProfileCanAskForLoadsFromTheBundle) {
    const AppAssets assets;
    const QDate today(2025, 3, 4);
    // Holds the raw pixels of each picture, so two files with the same content count once even if
    // their names differ.
    QSet<QByteArray> distinct;
    for (const char* ageRange : {"child", "teen", "adult"}) {
        for (const char* gender : {"female", "male"}) {
            core::PersonalDetails details;
            details.ageRange = QString::fromLatin1(ageRange);
            details.gender = QString::fromLatin1(gender);
            for (const core::Feeling& feeling : core::kFeelings) {
                const QPixmap picture =
                    assets.assetImage(core::emotionAssetPath(details, feeling, today));
                // Stops at the first picture that fails to load and names the profile and feeling
                // it was for.
                ASSERT_FALSE(picture.isNull()) << ageRange << gender << feeling.id;
                EXPECT_TRUE(picture.hasAlphaChannel());
                const QImage image = picture.toImage();
                // This constructor copies the bytes, so the entry stays valid after the image is
                // gone at the end of the turn.
                distinct.insert(QByteArray(reinterpret_cast<const char*>(image.constBits()),
                                           image.sizeInBytes()));
            }
        }
    }
    // Three age ranges by two genders by five feelings make 30. A smaller number means that two
    // combinations share the same picture.
    EXPECT_EQ(distinct.size(), 30);
}

}  // namespace
}  // namespace mirelo::ui
