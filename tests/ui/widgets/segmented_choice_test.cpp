/*
 * Drives a three-option choice through the mouse, the keyboard and direct setters, and compares
 * the checked state of its segments, its selected value and its change signal. The fixture builds
 * the choice with "medium" selected and shows it, so each test starts from that state. User input
 * must send the signal; setOptions and setSelected must not.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "ui/theme/app_assets.h"
#include "ui/widgets/segment_button.h"
#include "ui/widgets/segmented_choice.h"

namespace mirelo::ui {
namespace {

class SegmentedChoiceTest : public testing::Test {
  protected:
    SegmentedChoiceTest() : choice(assets) {
        choice.setLabel(QStringLiteral("Energy"));
        choice.setOptions(
            levels(QStringLiteral("Low"), QStringLiteral("Medium"), QStringLiteral("High")),
            QStringLiteral("medium"));
        choice.resize(480, 80);
        choice.show();
    }

    static QList<ChoiceOption> levels(const QString& low, const QString& medium,
                                      const QString& high) {
        return {{QStringLiteral("low"), low},
                {QStringLiteral("medium"), medium},
                {QStringLiteral("high"), high}};
    }

    // Reads the checks in segment order, so one comparison shows both that the right segment is
    // marked and that the others are not.
    QList<bool> checkedStates() const {
        QList<bool> states;
        for (const SegmentButton* segment : choice.segments()) {
            states.append(segment->isChecked());
        }
        return states;
    }

    // Declared before the choice, which is built from it: members are constructed in this order
    // and destroyed in reverse.
    AppAssets assets;
    SegmentedChoice choice;
};

TEST_F(SegmentedChoiceTest, ChoosingASegmentMarksItAndReportsItsValue) {
    EXPECT_EQ(checkedStates(), (QList<bool>{false, true, false}));
    QSignalSpy changed(&choice, &SegmentedChoice::selectionChanged);
    QTest::mouseClick(choice.segments().at(2), Qt::LeftButton);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("high"));
    EXPECT_EQ(choice.selected(), QStringLiteral("high"));
    EXPECT_EQ(checkedStates(), (QList<bool>{false, false, true}));
}

TEST_F(SegmentedChoiceTest, KeyboardReachesAndChoosesSegments) {
    QSignalSpy changed(&choice, &SegmentedChoice::selectionChanged);
    SegmentButton* first = choice.segments().at(0);
    first->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(first->accessibleName(), QStringLiteral("Low"));
    QTest::keyClick(first, Qt::Key_Space);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("low"));
}

TEST_F(SegmentedChoiceTest, SettingFromTheStateIsSilentAndRelabellingKeepsTheSegments) {
    QSignalSpy changed(&choice, &SegmentedChoice::selectionChanged);
    // The pointers are kept for comparison: new labels must go into the same buttons, not into
    // replacements.
    const QList<SegmentButton*> before = choice.segments();
    choice.setOptions(
        levels(QStringLiteral("Baixa"), QStringLiteral("Média"), QStringLiteral("Alta")),
        QStringLiteral("low"));
    EXPECT_EQ(choice.segments(), before);
    EXPECT_EQ(before.at(1)->text(), QStringLiteral("Média"));
    EXPECT_EQ(checkedStates(), (QList<bool>{true, false, false}));

    // A value that matches no option clears the choice: no segment stays checked and selected() is
    // empty.
    choice.setSelected(QStringLiteral("unknown"));
    EXPECT_EQ(checkedStates(), (QList<bool>{false, false, false}));
    EXPECT_TRUE(choice.selected().isEmpty());
    EXPECT_EQ(changed.size(), 0);
}

}  // namespace
}  // namespace mirelo::ui
