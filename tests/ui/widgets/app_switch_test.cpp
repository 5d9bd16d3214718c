/*
 * Checks a switch and the tile that puts texts beside it, by key, by mouse, through the
 * accessibility interface and by drawn pixels. The tests apply the theme before they build a
 * widget. A person's change arrives as the tile's toggled signal carrying the new value, while
 * setOn() changes the state without a signal.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "support/widget_actions.h"
#include "ui/theme/keyboard_focus_marker.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/switch_tile.h"

namespace mirelo::ui {
namespace {

TEST(AppSwitch, SpaceAndEnterToggleItAndAssistiveTechnologyReadsItsState) {
    applyOrvaneTheme(buildOrvaneTheme());
    SwitchTile tile;
    tile.setTexts(QStringLiteral("Share free-text notes"), QStringLiteral("Body"));
    tile.show();
    QSignalSpy toggled(&tile, &SwitchTile::toggled);
    AppSwitch* control = tile.control();
    EXPECT_GE(control->height(), metrics::minButtonSize);
    control->setFocus(Qt::TabFocusReason);

    QTest::keyClick(control, Qt::Key_Space);
    EXPECT_TRUE(tile.isOn());
    QTest::keyClick(control, Qt::Key_Return);
    EXPECT_FALSE(tile.isOn());
    // One signal for each key press: Space switched it on, so the first carries true, and Return
    // switched it off, so the second carries false.
    ASSERT_EQ(toggled.size(), 2);
    EXPECT_TRUE(toggled.at(0).at(0).toBool());
    EXPECT_FALSE(toggled.at(1).at(0).toBool());

    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    // The tile's title becomes the name that is read out; the body is not part of it.
    EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Share free-text notes"));
    EXPECT_TRUE(face->state().checkable);
    EXPECT_FALSE(face->state().checked);
    tile.setOn(true);
    EXPECT_TRUE(face->state().checked);
    // Showing a stored value is not the person's change.
    EXPECT_EQ(toggled.size(), 2);
}

TEST(AppSwitch, DrawsTheFocusMarkRoundItsTrackOnlyForKeyboardFocus) {
    applyOrvaneTheme(buildOrvaneTheme());
    AppSwitch control;
    control.show();
    control.setFocus(Qt::TabFocusReason);
    // The focus arrives only once the window has become active, which takes some turns of the
    // event loop.
    ASSERT_TRUE(test::waitUntil([&control] { return control.hasFocus(); }));
    // Just above the middle of the track, where only the mark is drawn.
    const QPoint above(control.width() / 2, (control.height() - 32) / 2 - 3);
    const QRgb mark = themeColor(colors::focusMark).rgb();
    // Set by hand while the focus stays where it is, so the property alone decides between the two
    // pictures. The colours are compared exactly, so the sampled point must lie fully inside the
    // mark.
    control.setProperty(KeyboardFocusMarker::kProperty, false);
    EXPECT_NE(control.grab().toImage().pixel(above), mark);
    control.setProperty(KeyboardFocusMarker::kProperty, true);
    EXPECT_EQ(control.grab().toImage().pixel(above), mark);
}

TEST(SwitchTile, AClickOnItsTextsTogglesTheSwitch) {
    applyOrvaneTheme(buildOrvaneTheme());
    SwitchTile tile;
    tile.setTexts(QStringLiteral("Title"), QStringLiteral("A longer body text"));
    tile.resize(400, 80);
    tile.show();
    QSignalSpy toggled(&tile, &SwitchTile::toggled);
    // Starts from off: the text switches it on and the control switches it off again. Two signals
    // in total show that a click on either counts once.
    ASSERT_TRUE(test::click(tile.bodyLabel()));
    EXPECT_TRUE(tile.isOn());
    ASSERT_TRUE(test::click(tile.control()));
    EXPECT_FALSE(tile.isOn());
    EXPECT_EQ(toggled.size(), 2);
    tile.setEnabled(false);
    // The tile is off at this point, so a click that got through would show as on.
    QTest::mouseClick(tile.titleLabel(), Qt::LeftButton);
    EXPECT_FALSE(tile.isOn());
}

}  // namespace
}  // namespace mirelo::ui
