// The mouse wheel over a page: it scrolls the page, and turns a drop-down or spin box only when
// that control has the keyboard focus.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include "ui/home/mirelo_home.h"
#include "ui/widgets/navigation_bar.h"
#include "ui_test_support.h"

namespace mirelo::ui {
namespace {

// Notches of the wheel at the middle of `widget`, the widget under the pointer.
void turnWheelOver(QWidget& widget, int notches) {
    const QPointF local = QRectF(widget.rect()).center();
    // Qt counts 120 units of angle for one notch, and positive is up: 1 gives 120 and scrolls
    // towards the top, -1 gives -120 and scrolls down.
    QWheelEvent wheel(local, widget.mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // Sent straight to the widget. If the widget does not accept the event, Qt passes it on to its
    // parents, which is how the scroll area comes to move.
    QApplication::sendEvent(&widget, &wheel);
    QCoreApplication::processEvents();
}

// Starts at the parent and returns the nearest scroll area, or null when there is none up to the
// window.
QScrollArea* pageAround(QWidget& widget) {
    for (QWidget* at = widget.parentWidget(); at != nullptr; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(at)) {
            return area;
        }
    }
    return nullptr;
}

TEST(WheelFocus, TheWheelScrollsThePageOverAnUnfocusedControlAndTurnsAFocusedOne) {
    test::RootHarness harness;
    harness.storeDocument(
        {{QStringLiteral("welcomeCompleted"), true}, {QStringLiteral("privacyAccepted"), true}});
    auto* home = qobject_cast<MireloHome*>(harness.start().currentScreen());
    ASSERT_NE(home, nullptr);
    home->selectTab(4);
    test::settle();
    auto* page = home->tabScreen(4);
    ASSERT_NE(page, nullptr);

    for (const char* name : {"profileAgeRange", "profileSupportLevel"}) {
        SCOPED_TRACE(name);
        auto* box = page->findChild<QComboBox*>(QLatin1String(name));
        ASSERT_NE(box, nullptr);
        QScrollArea* area = pageAround(*box);
        ASSERT_NE(area, nullptr);
        // The margin of 200 keeps the box away from the edge of the view. The page must end up
        // scrolled down, as the first notch goes up and needs room to move.
        area->ensureWidgetVisible(box, 0, 200);
        QCoreApplication::processEvents();
        // Puts the focus outside the box, which the first half of the loop depends on.
        home->navigationBar()->setFocus();
        const int chosen = box->currentIndex();
        const int scrolled = area->verticalScrollBar()->value();
        ASSERT_GT(scrolled, 0);

        turnWheelOver(*box, 1);  // up: the page moves towards its top
        EXPECT_EQ(box->currentIndex(), chosen);
        EXPECT_LT(area->verticalScrollBar()->value(), scrolled);
        EXPECT_FALSE(box->hasFocus());

        box->setFocus(Qt::TabFocusReason);
        // Read again because the first notch has moved the page.
        const int settled = area->verticalScrollBar()->value();
        // Turning up lowers the index, which is impossible at 0. So from index 0 the wheel goes
        // down to 1, and from 2 it goes up to 1.
        turnWheelOver(*box, chosen == 0 ? -1 : 1);
        EXPECT_NE(box->currentIndex(), chosen);
        EXPECT_EQ(area->verticalScrollBar()->value(), settled);
    }
}

TEST(WheelFocus, SpinBoxesTakeTheWheelOnlyWhenFocused) {
    test::RootHarness harness;
    harness.start();
    QScrollArea area;
    auto* content = new QWidget();
    // The content is far taller than the 300 pixel view and the spin box sits at 900, so the page
    // can scroll either way.
    content->setMinimumHeight(2000);
    auto* spin = new QSpinBox(content);
    spin->setRange(0, 10);
    spin->setValue(5);
    spin->move(10, 900);
    area.setWidget(content);
    area.resize(300, 300);
    area.show();
    area.ensureWidgetVisible(spin, 0, 100);
    QCoreApplication::processEvents();
    // hasFocus() is true only in the active window, so the later focus check needs this.
    QApplication::setActiveWindow(&area);
    spin->clearFocus();
    ASSERT_FALSE(spin->hasFocus());
    // A QSpinBox starts out with Qt::WheelFocus, under which the wheel itself would give it the
    // focus.
    EXPECT_EQ(spin->focusPolicy(), Qt::StrongFocus);
    const int scrolled = area.verticalScrollBar()->value();

    // One notch down would make the value 4 if the box took it; the page has to move instead.
    turnWheelOver(*spin, -1);
    EXPECT_EQ(spin->value(), 5);
    EXPECT_GT(area.verticalScrollBar()->value(), scrolled);

    spin->setFocus();
    ASSERT_TRUE(spin->hasFocus());
    turnWheelOver(*spin, 1);
    EXPECT_EQ(spin->value(), 6);
}

}  // namespace
}  // namespace mirelo::ui
