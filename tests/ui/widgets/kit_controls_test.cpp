/*
 * Checks the shared controls: flow layout, chips, time and date pickers and the stack of full
 * pages. Pickers and pages are awaited in coroutines, so a test starts one detached, settles the
 * event loop until the dialog or page is there, acts on it and waits for the outcome. The
 * coroutine writes that outcome into a local variable of the test by reference, so the test must
 * wait for it before it returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedLayout>
#include <QTest>
#include <QToolButton>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "support/run_task.h"
#include "support/state_parts.h"
#include "support/widget_actions.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/kit_scope.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/time_picker.h"

namespace mirelo::ui {
namespace {

// A box that would like to be 100 × 30 and may be narrower.
class Box final : public QWidget {
  public:
    QSize sizeHint() const override { return {100, 30}; }
};

TEST(FlowLayout, PutsWhatDoesNotFitOnTheNextLine) {
    QWidget host;
    // 10 is the gap between neighbours and 6 the gap between lines.
    auto* flow = new FlowLayout(&host, 10, 6);
    QList<QWidget*> boxes;
    for (int i = 0; i < 3; ++i) {
        auto* box = new Box();
        flow->addWidget(box);
        boxes.append(box);
    }
    // Three boxes with two gaps need exactly 320 and stay on one line. At 250 only two fit (210),
    // so there are two lines: 30 + 6 + 30 = 66. At 90 each box has its own line: 3 * 30 + 2 * 6 =
    // 102.
    EXPECT_EQ(flow->heightForWidth(320), 30);
    EXPECT_EQ(flow->heightForWidth(250), 66);
    EXPECT_EQ(flow->heightForWidth(90), 102);

    flow->setGeometry(QRect(0, 0, 250, 66));
    EXPECT_EQ(boxes.at(1)->geometry(), QRect(110, 0, 100, 30));
    EXPECT_EQ(boxes.at(2)->geometry(), QRect(0, 36, 100, 30));
    // Wider than the line: the item is given the line.
    flow->setGeometry(QRect(0, 0, 90, 102));
    EXPECT_EQ(boxes.at(0)->width(), 90);
    // A hidden box takes no room: the other two need 210 and fit on one line again.
    boxes.at(1)->hide();
    EXPECT_EQ(flow->heightForWidth(250), 30);
}

TEST(Chip, WrapsItsTextWithinItsMaximumWidth) {
    Chip chip(QStringLiteral("Criança, adolescente, adulto e família e mais umas palavras"));
    // Taken before the width is limited, while the text still stands on one line.
    const int oneLine = chip.sizeHint().height();
    chip.setMaximumWidth(160);
    EXPECT_EQ(chip.sizeHint().width(), 160);
    EXPECT_GT(chip.sizeHint().height(), oneLine);
    // A chip that only shows text is no stop for the keyboard; the next test expects the opposite
    // once it is selectable.
    EXPECT_EQ(chip.focusPolicy(), Qt::NoFocus);
}

TEST(Chip, ASelectableChipIsChosenByClickSpaceOrEnter) {
    QWidget host;
    QButtonGroup group;
    // The chips live on the stack with host as their parent. They are declared after it and so
    // destroyed first, which takes them out of its children before it deletes what is left.
    Chip first(QStringLiteral("Bom"), {}, &host);
    Chip second(QStringLiteral("Mau"), {}, &host);
    for (Chip* chip : {&first, &second}) {
        chip->setSelectable(true);
        // A button group is exclusive by default, so choosing one chip unchecks the other.
        group.addButton(chip);
    }
    host.show();
    test::settle();
    EXPECT_EQ(first.focusPolicy(), Qt::StrongFocus);
    QTest::mouseClick(&first, Qt::LeftButton);
    EXPECT_TRUE(first.isChecked());
    second.setFocus();
    QTest::keyClick(&second, Qt::Key_Space);
    EXPECT_TRUE(second.isChecked());
    EXPECT_FALSE(first.isChecked());
    first.setFocus();
    QTest::keyClick(&first, Qt::Key_Return);
    EXPECT_TRUE(first.isChecked());
}

class PickerTest : public testing::Test {
  protected:
    PickerTest() {
        window.resize(800, 700);
        window.show();
        test::settle();
    }

    // The anchor for the pickers, and where the tests search for the dialogs.
    QWidget window;
    core::CopyText lookup{QStringLiteral("en")};
};

TEST_F(PickerTest, TimePickerStartsInRangeAndHandsBackWhatWasConfirmed) {
    // Starts as a value that is neither a time nor empty, so the wait below ends on a confirmed
    // time and on a cancelled dialog alike.
    std::optional<core::TimeOfDay> picked{core::TimeOfDay{-1, -1}};
    // The lambda captures nothing and takes all it needs as parameters. Parameters are kept in the
    // coroutine's frame, but captures would live in the lambda object, which is gone after this
    // statement while the coroutine is still waiting.
    core::startDetached(
        [](QWidget* anchor, core::CopyText texts,
           std::optional<core::TimeOfDay>& out) -> QCoro::Task<> {
            // Out of range on purpose: 25 and 70 should be brought down to 23 and 59.
            out = co_await pickTime(anchor, texts, {25, 70});
        }(&window, lookup, picked),
        "time");
    test::settle();
    auto* dialog = window.findChild<TimePickerDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select time"));
    EXPECT_EQ(dialog->hourBox()->text(), QStringLiteral("23"));
    EXPECT_EQ(dialog->minuteBox()->text(), QStringLiteral("59"));
    EXPECT_EQ(dialog->hourBox()->accessibleName(), QStringLiteral("Hour"));
    // One step up from 23 goes round to 0, as the confirmed time shows.
    QTest::keyClick(dialog->hourBox(), Qt::Key_Up);
    // Selects the 59 so that the typed 5 replaces it.
    QTest::keyClick(dialog->minuteBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog->minuteBox(), QStringLiteral("5"));
    EXPECT_EQ(dialog->minuteBox()->value(), 5);
    QTest::keyClick(dialog->minuteBox(), Qt::Key_Enter);
    ASSERT_TRUE(test::waitUntil([&picked] { return picked != core::TimeOfDay{-1, -1}; }));
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(*picked, (core::TimeOfDay{0, 5}));
}

TEST_F(PickerTest, DatePickerKeepsToItsRangeAndCancelGivesNothing) {
    const DateRange range{QDate(2025, 3, 3), QDate(2028, 3, 3)};
    bool done = false;
    std::optional<QDate> picked;
    // Shared by both rounds. It resets the flag first, so the second wait cannot end on the first
    // dialog's result.
    const auto open = [&](QDate initial) {
        done = false;
        core::startDetached(
            [](QWidget* anchor, core::CopyText texts, QDate start, DateRange days,
               std::optional<QDate>& out, bool& finished) -> QCoro::Task<> {
                // A cancelled picker leaves the same empty value that picked started with, so a
                // separate flag has to tell that it has finished.
                out = co_await pickDate(anchor, texts, start, days);
                finished = true;
            }(&window, lookup, initial, range, picked, done),
            "date");
        test::settle();
        return window.findChild<DatePickerDialog*>();
    };

    DatePickerDialog* dialog = open(QDate(2025, 1, 1));
    ASSERT_NE(dialog, nullptr);
    // 1 January lies before the range, so the dialog starts on its first day; a date set past the
    // start through the calendar is held back in the same way.
    EXPECT_EQ(dialog->date(), QDate(2025, 3, 3));
    dialog->calendar()->setSelectedDate(QDate(2024, 12, 31));
    EXPECT_EQ(dialog->date(), QDate(2025, 3, 3));
    // The key goes to the part of the calendar that has the focus. Whatever day it moves to,
    // Escape must return nothing.
    QTest::keyClick(dialog->calendar()->focusWidget(), Qt::Key_Right);
    QTest::keyClick(dialog, Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([&done] { return done; }));
    EXPECT_FALSE(picked.has_value());

    dialog = open(QDate(2030, 1, 1));
    ASSERT_NE(dialog, nullptr);
    // A start after the range is brought back to its last day.
    EXPECT_EQ(dialog->date(), QDate(2028, 3, 3));
    dialog->calendar()->setSelectedDate(QDate(2026, 7, 14));
    dialog->confirmButton()->click();
    ASSERT_TRUE(test::waitUntil([&done] { return done; }));
    EXPECT_EQ(picked, QDate(2026, 7, 14));
}

class PageStackTest : public testing::Test, protected test::StateParts {
  protected:
    PageStackTest() {
        // Comes first because scope() dereferences the state.
        buildState();
        applyOrvaneTheme(buildOrvaneTheme());
        auto* layout = new QStackedLayout(&window);
        // Not kept in a member; the tests find it through PageStack::of().
        new PageStack(*layout);
        home = new QPushButton(QStringLiteral("Open"));
        layout->addWidget(home);
        window.resize(800, 600);
        window.show();
        test::settle();
    }

    ~PageStackTest() override { qDeleteAll(window.findChildren<QWidget*>()); }

    KitScope scope() { return {*state, assets}; }

    AppAssets assets;
    QWidget window;
    QPushButton* home;
};

TEST_F(PageStackTest, PagesStackAndEachBackControlReturnsOneStep) {
    PageStack* stack = PageStack::of(home);
    ASSERT_NE(stack, nullptr);
    // The stack is found from the window itself as well as from a widget inside it.
    EXPECT_EQ(PageStack::of(&window), stack);
    // Given the focus before the first push, since the test ends by checking that it comes back
    // here.
    home->setFocus();
    FullPage* tools = stack->push(scope(), new QLabel(QStringLiteral("tools")), "Tools");
    test::settle();
    auto* inner = new QPushButton(QStringLiteral("Templates"));
    FullPage* templates = stack->push(scope(), inner, QStringLiteral("Templates Orvane"));
    test::settle();
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_TRUE(templates->isVisible());
    // Only the top page shows; the one below stays in the stack, hidden.
    EXPECT_FALSE(tools->isVisible());
    EXPECT_FALSE(home->isVisible());
    EXPECT_EQ(templates->backButton()->accessibleName(), state->copy().t(QStringLiteral("back")));

    // Escape is pressed inside the page's content, so the page has to react without holding the
    // focus itself.
    inner->setFocus();
    QTest::keyClick(inner, Qt::Key_Escape);
    test::settle();
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_TRUE(tools->isVisible());

    // Alt+Left is the second way back, and it too takes off one page only.
    QTest::keyClick(tools->backButton(), Qt::Key_Left, Qt::AltModifier);
    test::settle();
    EXPECT_EQ(stack->depth(), 0);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(home->hasFocus());
}

TEST_F(PageStackTest, ShowFullPageCompletesWhenThePageCloses) {
    bool closed = false;
    core::startDetached(
        [](QWidget* context, KitScope pageScope, bool& done) -> QCoro::Task<> {
            co_await showFullPage(context, pageScope, new QLabel(QStringLiteral("body")),
                                  QStringLiteral("Title"));
            done = true;
        }(home, scope(), closed),
        "page");
    test::settle();
    PageStack* stack = PageStack::of(home);
    ASSERT_EQ(stack->depth(), 1);
    // Still false while the page is open, which shows that the coroutine really waits.
    EXPECT_FALSE(closed);
    stack->top()->backButton()->click();
    ASSERT_TRUE(test::waitUntil([&closed] { return closed; }));
}

TEST(PageStackWithoutWindow, ShowFullPageEndsAtOnceWhereThereIsNoStack) {
    test::StateParts parts;
    core::AppState& state = parts.buildState();
    AppAssets assets;
    // Has no parent and no page stack, so there is nowhere to show the page.
    QWidget lonely;
    bool closed = false;
    core::startDetached(
        [](QWidget* context, KitScope pageScope, bool& done) -> QCoro::Task<> {
            co_await showFullPage(context, pageScope, new QLabel(), QStringLiteral("Title"));
            done = true;
        }(&lonely, KitScope{state, assets}, closed),
        "page");
    // Nobody closes anything here: the call has to complete by itself, or whoever awaits it would
    // wait for ever.
    EXPECT_TRUE(test::waitUntil([&closed] { return closed; }));
}

}  // namespace
}  // namespace mirelo::ui
