// The app as it runs in the program's own window: theme, dialogs and the keyboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cmath>

#include "core/app_state.h"
#include "ui/app/host_window_harness.h"
#include "ui/home/home_app_bar.h"
#include "ui/home/mirelo_home.h"
#include "ui/onboarding/clinic_notice.h"
#include "ui/onboarding/privacy_consent_page.h"
#include "ui/onboarding/welcome_page.h"
#include "ui/theme/focus_mark.h"
#include "ui/theme/focus_ring.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

using test::waitUntil;
using Screen = AppRoot::Screen;

// Relative luminance as WCAG defines it: each sRGB channel is first made linear, then weighted by
// how bright the eye finds it. The weights add up to 1, so black gives 0 and white gives 1.
double luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 +
// 0.05). The brighter colour goes on top of the fraction, so the order of the arguments does not
// matter.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QWidget* focused() {
    return QApplication::focusWidget();
}

// Presses Tab until `target` has the focus; false after a whole round without it.
bool tabTo(QWidget* window, QWidget* target) {
    // The focus is read afresh at each step because the last Tab may have moved it; with no focus
    // yet, the key goes to the window. The limit of 40 ends the loop when the target cannot be
    // reached, and a target that already has the focus gets no key at all.
    for (int step = 0; step < 40 && focused() != target; ++step) {
        QTest::keyClick(focused() != nullptr ? focused() : window, Qt::Key_Tab);
    }
    return focused() == target;
}

// Acts on `menu` once it is open with an entry highlighted: a menu runs its own event loop, so
// the test speaks to it from a timer.
void whenOpen(QMenu* menu, std::function<void(QMenu&)> act) {
    // Call this before the key press that opens the menu, since that press may not return until
    // the menu has closed. The timer is a child of the menu, so it cannot outlive the menu it
    // watches.
    auto* poll = new QTimer(menu);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, menu, [menu, poll, act = std::move(act)] {
        if (menu->isVisible() && menu->activeAction() != nullptr) {
            // Not deleted at once, because this runs inside the timer's own signal and the running
            // lambda holds `act`.
            poll->deleteLater();
            act(*menu);
        }
    });
    poll->start();
}

// What a window manager does when a menu closes; the offscreen platform has none.
void giveBackActivation(QWidget* window) {
    // A visible active window is left alone, so this can be called again and again from a wait. It
    // steps in only when no window is active or the active one is already hidden, as a closed menu
    // is.
    QWidget* active = QApplication::activeWindow();
    if (active == nullptr || !active->isVisible()) {
        QApplication::setActiveWindow(window);
    }
}

// A hidden ring counts as none, so a non-null result means that the mark is really on show.
FocusRing* ringOf(QWidget* window) {
    FocusRing* ring = window->findChild<FocusRing*>();
    return ring != nullptr && ring->isVisible() ? ring : nullptr;
}

// Nothing runs until a test calls host.start(). GoogleTest builds a new fixture for each test, so
// the data folder and the list of problems are not shared between tests.
class HostWindowTest : public testing::Test {
  protected:
    test::HostWindowHarness host;

    // Needs a started host, as root() is null before that. The cast gives null as soon as another
    // screen is current, so keep no use of welcome() past a change of screen.
    WelcomePage* welcome() { return qobject_cast<WelcomePage*>(host.root()->currentScreen()); }
};

TEST_F(HostWindowTest, TheClinicNoticeIsAWhitePanelWithAFilledButton) {
    host.start();
    ASSERT_NE(welcome(), nullptr);
    ASSERT_TRUE(test::click(welcome()->clinicButton()));
    ClinicNotice* notice = nullptr;
    // The lookup is repeated in the wait because the notice may not exist, or not be visible,
    // right after the click.
    ASSERT_TRUE(waitUntil([&] {
        notice = host.window()->findChild<ClinicNotice*>();
        return notice != nullptr && notice->isVisible();
    }));
    EXPECT_EQ(notice->parentWidget(), host.window());

    // The points below are in the notice's own coordinates and are used directly as image pixels,
    // which agree at a device pixel ratio of 1.
    const QImage shot = notice->grab().toImage();
    const QRect panel = notice->panel()->geometry();
    const auto* title = notice->findChild<QLabel*>(QStringLiteral("dialogTitle"));
    // Eight pixels left of the title at half its height: bare panel, with no text in the way. The
    // assertion that follows makes sure the point has not slipped off the panel.
    const QPoint besideTitle = title->mapTo(notice, QPoint(0, title->height() / 2)) - QPoint(8, 0);
    ASSERT_TRUE(panel.contains(besideTitle));
    EXPECT_EQ(shot.pixelColor(besideTitle), themeColor(colors::surface));
    EXPECT_EQ(shot.pixelColor(panel.topLeft() - QPoint(4, 4)).rgb(),
              shot.pixelColor(QPoint(4, 4)).rgb());  // the dimmed window, not the panel

    auto* understood = notice->findChild<QPushButton*>(QStringLiteral("understoodButton"));
    // Six pixels in from the left edge, so the sample hits the button's fill and not the label.
    const QPoint fill = understood->mapTo(notice, QPoint(6, understood->height() / 2));
    EXPECT_EQ(shot.pixelColor(fill), themeColor(colors::primary));
    EXPECT_EQ(title->palette().color(QPalette::WindowText), themeColor(colors::onSurface));

    ASSERT_TRUE(test::click(understood));
    // findChild also finds hidden widgets, so this waits until the notice is gone from the window,
    // not merely closed.
    EXPECT_TRUE(waitUntil([&] { return host.window()->findChild<ClinicNotice*>() == nullptr; }));
    // Reading the notice is a side step: closing it must not count as finishing the welcome page.
    EXPECT_FALSE(host.root()->state().welcomeCompleted());
}

TEST_F(HostWindowTest, EnterPressesTheFocusedButtonAndTheMarkReturnsAfterTheNotice) {
    AppRoot& root = host.start();
    QPushButton* clinic = welcome()->clinicButton();
    // Reached by Tab and not by setFocus(), since the mark belongs to keyboard focus.
    ASSERT_TRUE(tabTo(host.window(), clinic));
    EXPECT_TRUE(showsFocusMark(*clinic));

    QTest::keyClick(clinic, Qt::Key_Return);
    QPushButton* understood = nullptr;
    // Each round sets `understood` anew, to null if need be. The wait also asks for the focus,
    // because the next key has to land on a button that got it without any help from the test.
    ASSERT_TRUE(waitUntil([&] {
        auto* notice = host.window()->findChild<ClinicNotice*>();
        understood = notice != nullptr && notice->isVisible()
                         ? notice->findChild<QPushButton*>(QStringLiteral("understoodButton"))
                         : nullptr;
        return understood != nullptr && focused() == understood;
    }));
    // The keypad's Enter is a different key code from the main Return key used above, and both
    // have to press a button.
    QTest::keyClick(understood, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_TRUE(waitUntil([&] { return host.window()->findChild<ClinicNotice*>() == nullptr; }));

    // Back on the button that opened it, still marked for the keyboard user.
    ASSERT_TRUE(waitUntil([&] { return focused() == clinic; }));
    EXPECT_TRUE(showsFocusMark(*clinic));
    FocusRing* ring = ringOf(host.window());
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->target(), clinic);

    QPushButton* start = welcome()->startButton();
    ASSERT_TRUE(tabTo(host.window(), start));
    QTest::keyClick(start, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return root.screen() == Screen::privacy; }));

    auto* consent = qobject_cast<PrivacyConsentPage*>(root.currentScreen());
    ASSERT_TRUE(tabTo(host.window(), consent->acceptButton()));
    QTest::keyClick(consent->acceptButton(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(waitUntil([&] { return root.screen() == Screen::home; }));
    EXPECT_TRUE(root.state().privacyAccepted());
}

TEST_F(HostWindowTest, TabOnAScreenWithOneControlMarksTheControlFocusedByTheMouse) {
    AppRoot& root = host.start();
    ASSERT_TRUE(test::click(welcome()->startButton()));
    ASSERT_TRUE(waitUntil([&] { return root.screen() == Screen::privacy; }));
    QPushButton* accept = qobject_cast<PrivacyConsentPage*>(root.currentScreen())->acceptButton();
    // Gives the focus without a key press, so the button starts out focused but unmarked.
    accept->setFocus(Qt::OtherFocusReason);
    ASSERT_FALSE(showsFocusMark(*accept));

    // With a single control, Tab leads back to the button that already has the focus. The mark
    // therefore must not depend on the focus moving to another widget.
    QTest::keyClick(accept, Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([&] { return focused() == accept && showsFocusMark(*accept); }));
}

TEST_F(HostWindowTest, TheFocusMarkStandsOutFromTheFilledButtonAndThePage) {
    host.start();
    QPushButton* start = welcome()->startButton();
    ASSERT_TRUE(tabTo(host.window(), start));
    FocusRing* ring = ringOf(host.window());
    ASSERT_NE(ring, nullptr);
    ASSERT_EQ(ring->target(), start);

    const QImage shot = host.window()->grab().toImage();
    // Three samples on one horizontal line, measured from the ring's left edge: x = 1 is the mark
    // itself, 1 - 3 = -2 lies outside the ring, and 1 + 2 = 3 lies in the gap between the mark and
    // the button.
    const QPoint ringLeft = ring->mapTo(host.window(), QPoint(1, ring->height() / 2));
    const QColor mark = shot.pixelColor(ringLeft);
    const QColor outside = shot.pixelColor(ringLeft - QPoint(3, 0));
    const QColor gap = shot.pixelColor(ringLeft + QPoint(2, 0));
    const QColor fill =
        shot.pixelColor(start->mapTo(host.window(), QPoint(6, start->height() / 2)));
    EXPECT_EQ(mark, themeColor(colors::focusMark));
    // 3:1 is the least contrast WCAG asks of a focus indicator against the colours next to it, so
    // it is checked on both sides of the mark.
    EXPECT_GE(contrast(mark, outside), 3.0);
    EXPECT_GE(contrast(mark, gap), 3.0);
    EXPECT_EQ(fill, themeColor(colors::primary));
}

TEST_F(HostWindowTest, TheLanguageMenuWorksByKeyboardAndTheGlobeKeepsTheMark) {
    AppRoot& root = host.start();
    LanguageMenuButton* globe = welcome()->languageButton();
    ASSERT_TRUE(tabTo(host.window(), globe));

    QString highlighted;
    // Set up before the key that opens the menu. The highlighted entry is read first, because the
    // two Down keys then move from "pt" to "es", two entries below.
    whenOpen(globe->languageMenu(), [&](QMenu& menu) {
        highlighted = menu.activeAction()->data().toString();
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Down);
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    QTest::keyClick(globe, Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return root.state().localeCode() == QStringLiteral("es"); }));
    EXPECT_EQ(highlighted, QStringLiteral("pt"));  // the current language, marked
    // focusWidget() is null while no window is active, so activation is handed back in every round
    // until the menu has closed and the globe has the focus again.
    ASSERT_TRUE(waitUntil([&] {
        giveBackActivation(host.window());
        return focused() == globe;
    }));
    EXPECT_TRUE(showsFocusMark(*globe));
    ASSERT_NE(ringOf(host.window()), nullptr);
    EXPECT_EQ(ringOf(host.window())->target(), globe);

    // Without this flag the wait below would end at once, since a menu that has not opened yet is
    // invisible too.
    bool opened = false;
    whenOpen(globe->languageMenu(), [&](QMenu& menu) {
        opened = true;
        QTest::keyClick(&menu, Qt::Key_Escape);
    });
    QTest::keyClick(globe, Qt::Key_Return);
    EXPECT_TRUE(waitUntil([&] { return opened && !globe->languageMenu()->isVisible(); }));
    EXPECT_EQ(root.state().localeCode(), QStringLiteral("es"));
}

// Looks the text up in the language the app has at the moment of the call.
QString mainText(const AppRoot& root, const char* key) {
    return root.state().copy().t(QString::fromLatin1(key));
}

// A hidden body counts as no notice, so callers check for null before they read the text.
QLabel* storageNoticeBody(QWidget* screen) {
    auto* body = screen->findChild<QLabel*>(QStringLiteral("storageNoticeBody"));
    return body != nullptr && body->isVisible() ? body : nullptr;
}

TEST_F(HostWindowTest, AMessageStaysFourSecondsAtTheHostsDefaults) {
    host.start();
    SnackHost* snacks = SnackHost::find(welcome());
    ASSERT_NE(snacks, nullptr);
    showAppSnack(welcome(), QStringLiteral("Saved"));
    ASSERT_EQ(snacks->currentText(), QStringLiteral("Saved"));
    // Read at once, the time left is the whole duration less what the machine took meanwhile
    // (plus the 5 % a coarse timer may add).
    EXPECT_LE(snacks->remainingMs(), 4200);
    // The upper limit is 4000 ms plus 5 %, which makes 4200. The lower one lets a slow machine
    // lose up to a second between showing the message and reading the time.
    EXPECT_GT(snacks->remainingMs(), 3000);
}

TEST_F(HostWindowTest, AFolderThatCannotBeWrittenIsShownAndTheScreenStays) {
    QTemporaryDir base;
    QFile blocker(base.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A plain file stands where the parent folder would have to be, so "blocker/Mirelo" cannot be
    // created, whatever rights the user running the test has.
    const QString folder = base.filePath(QStringLiteral("blocker/Mirelo"));
    AppRoot& root = host.start({QStringLiteral("--data-dir"), folder});
    ASSERT_EQ(root.screen(), Screen::welcome);

    // Already the first save, at start, failed: the notice names the folder.
    QLabel* body = storageNoticeBody(welcome());
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->text().contains(QDir::toNativeSeparators(folder)))
        << qPrintable(body->text());

    ASSERT_TRUE(test::click(welcome()->startButton()));
    SnackHost* snacks = SnackHost::find(welcome());
    ASSERT_NE(snacks, nullptr);
    EXPECT_TRUE(waitUntil([&] { return snacks->currentText() == mainText(root, "saveFailed"); }));
    EXPECT_EQ(root.screen(), Screen::welcome);
    // The button has to come back to life after the failed save, so that the user can try again.
    EXPECT_TRUE(welcome()->startButton()->isEnabled());
    EXPECT_EQ(root.state().storageHealth(), core::StorageHealth::SaveFailed);
}

TEST_F(HostWindowTest, ADataFolderThatIsAFileRunsInMemoryAndSaysSoOnEveryScreen) {
    QTemporaryDir base;
    const QString file = base.filePath(QStringLiteral("preferences"));
    QFile plain(file);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    AppRoot& root = host.start({QStringLiteral("--data-dir"), file});
    // One problem is reported, yet the start itself succeeds: the harness expects session->start()
    // to return true here as well.
    ASSERT_EQ(host.problems.size(), 1) << qPrintable(host.problems.join('\n'));
    EXPECT_TRUE(host.problems.first().contains(QStringLiteral("is not a folder")));
    EXPECT_EQ(root.state().storageHealth(), core::StorageHealth::MemoryOnly);

    const QString expected =
        root.state().copy().t(QStringLiteral("storageMemoryOnlyNotice"),
                              {{QStringLiteral("folder"), QDir::toNativeSeparators(file)}});
    ASSERT_NE(storageNoticeBody(welcome()), nullptr);
    EXPECT_EQ(storageNoticeBody(welcome())->text(), expected);

    // Unlike a failed save, which holds the user on the welcome screen, running in memory lets
    // every step go on, with the notice present on each screen.
    ASSERT_TRUE(test::click(welcome()->startButton()));
    ASSERT_TRUE(waitUntil([&] { return root.screen() == Screen::privacy; }));
    ASSERT_NE(storageNoticeBody(root.currentScreen()), nullptr);
    auto* consent = qobject_cast<PrivacyConsentPage*>(root.currentScreen());
    ASSERT_TRUE(test::click(consent->acceptButton()));
    ASSERT_TRUE(waitUntil([&] { return root.screen() == Screen::home; }));
    ASSERT_NE(storageNoticeBody(root.currentScreen()), nullptr);
    EXPECT_EQ(storageNoticeBody(root.currentScreen())->text(), expected);
}

TEST_F(HostWindowTest, ADataFolderTheAppMakesIsTheUsersOnly) {
    QTemporaryDir base;
    // Neither "Orvane" nor "Mirelo" exists yet, so the app has to make both levels.
    const QString folder = base.filePath(QStringLiteral("Orvane/Mirelo"));
    AppRoot& root = host.start({QStringLiteral("--data-dir"), folder});
    ASSERT_TRUE(QFileInfo::exists(folder + QStringLiteral("/preferences.json")));
    // The mask keeps just the group and other bits, and an empty result means that nobody but the
    // owner has access. The owner's own bits are not compared.
    EXPECT_EQ(QFileInfo(folder).permissions() &
                  (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                   QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_EQ(root.state().storageHealth(), core::StorageHealth::Ok);
}

TEST_F(HostWindowTest, TheWindowKeepsAUsableSizeAndCarriesTheAppIcon) {
    host.start();
    EXPECT_EQ(host.window()->minimumSize(), AppRoot::kMinimumSize);
    // Far below the minimum on purpose: Qt holds a resize to the minimum size, so the window must
    // end up no smaller than that.
    host.window()->resize(200, 100);
    EXPECT_GE(host.window()->width(), AppRoot::kMinimumSize.width());
    EXPECT_GE(host.window()->height(), AppRoot::kMinimumSize.height());
    EXPECT_FALSE(host.window()->windowIcon().isNull());
}

}  // namespace
}  // namespace mirelo::ui
