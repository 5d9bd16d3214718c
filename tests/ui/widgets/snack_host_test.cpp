/*
 * Checks how short messages queue, where their bar sits and how they reach assistive technology.
 * showAppSnack is called with a widget inside the surface and the host of that surface shows the
 * message, also when the widget is in a dialog whose parent lies there. Messages that come while
 * one shows wait in pending(), with a gap between two. The bar rests near the bottom but moves
 * away from the focused control or the page's main action, so those tests build a page, activate
 * the window and compare rectangles in surface coordinates.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

#include "support/widget_actions.h"
#include "ui/accessibility_tree.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

class SnackHostTest : public testing::Test {
  protected:
    // surface is declared first, so it exists when the host and nested are built on it.
    SnackHostTest() : host(new SnackHost(surface)), nested(new QWidget(&surface)) {
        surface.resize(800, 600);
        surface.show();
        // Short, so that messages run out well within the 2000 ms limits below; tests that need a
        // message to stay set 5000.
        host->setDuration(40);
    }

    QWidget surface;
    SnackHost* host;
    QWidget* nested;
};

TEST_F(SnackHostTest, ShowsOneMessageAtATimeInTheOrderAsked) {
    showAppSnack(nested, QStringLiteral("first"));
    showAppSnack(nested, QStringLiteral("second"));
    EXPECT_EQ(host->currentText(), QStringLiteral("first"));
    // The message on show is not part of pending().
    EXPECT_EQ(host->pending(), QStringList{QStringLiteral("second")});

    QTRY_COMPARE_WITH_TIMEOUT(host->currentText(), QStringLiteral("second"), 2000);
    // Asked for while the second shows: it waits for it.
    showAppSnack(nested, QStringLiteral("third"));
    EXPECT_EQ(host->currentText(), QStringLiteral("second"));
    QTRY_COMPARE_WITH_TIMEOUT(host->currentText(), QStringLiteral("third"), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(host->currentText().isEmpty(), 2000);
    EXPECT_TRUE(host->pending().isEmpty());
}

TEST_F(SnackHostTest, MessageAskedForDuringTheGapStillWaitsItsTurn) {
    showAppSnack(nested, QStringLiteral("first"));
    showAppSnack(nested, QStringLiteral("second"));
    QTRY_VERIFY_WITH_TIMEOUT(host->currentText().isEmpty(), 2000);  // between the two
    showAppSnack(nested, QStringLiteral("third"));
    // An empty bar is not a free one here: "second" is next in line, so "third" must not take the
    // gap.
    EXPECT_TRUE(host->currentText().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(host->currentText(), QStringLiteral("second"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(host->currentText(), QStringLiteral("third"), 2000);
}

TEST_F(SnackHostTest, FloatsAboveTheBottomOfItsSurface) {
    showAppSnack(nested, QStringLiteral("saved"));
    auto* bar = surface.findChild<QWidget*>(QStringLiteral("snackBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // QRect::bottom() is top + height - 1, so the surface's last pixel row is 599; being less than
    // that leaves a gap below the bar.
    EXPECT_LT(bar->geometry().bottom(), surface.height() - 1);
    EXPECT_EQ(bar->geometry().center().x(), surface.rect().center().x());
    EXPECT_LE(bar->width(), 640);
}

TEST_F(SnackHostTest, DialogsReachTheHostOfTheWindowBelowThem) {
    // The dialog is a window of its own and is not opened here; the way to the host leads through
    // its parent, nested.
    AppDialog dialog(nested);
    auto* inside = new QWidget();
    dialog.content()->addWidget(inside);
    showAppSnack(inside, QStringLiteral("from a dialog"));
    EXPECT_EQ(host->currentText(), QStringLiteral("from a dialog"));
}

// Where the message bar shows, in the coordinates of `surface`.
QRect barRect(const SnackHost& host, const QWidget& surface) {
    // pos() is relative to the bar's parent, so the parent does the mapping. Without a bar the
    // result is an empty QRect, which intersects nothing.
    QWidget* bar = host.bar();
    return bar == nullptr ? QRect()
                          : QRect(bar->parentWidget()->mapTo(&surface, bar->pos()), bar->size());
}

TEST(SnackHostAccessibility, EachMessageIsAnnouncedAndReadableWhileItShows) {
    // A stack of pages shows only its pages to assistive technology: the home's tabs are one.
    QWidget window;
    auto* pages = new QStackedWidget(&window);
    pages->addWidget(new QWidget());
    pages->resize(800, 600);
    window.resize(800, 600);
    auto* host = new SnackHost(*pages);
    host->setDuration(60);
    window.show();

    showAppSnack(pages->currentWidget(), QStringLiteral("Task saved."));
    // Searches the tree anew on each call, so it can be polled; alerts flagged invisible are left
    // out, since a hidden bar may stay in the tree.
    const auto alerts = [&window] {
        return test::findAccessible(&window, [](QAccessibleInterface* face) {
            return face->role() == QAccessible::AlertMessage && !face->state().invisible;
        });
    };
    const QList<QAccessibleInterface*> shown = alerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.first()->text(QAccessible::Name), QStringLiteral("Task saved."));
    QTRY_VERIFY_WITH_TIMEOUT(alerts().isEmpty(), 2000);
}

TEST_F(SnackHostTest, MovesAsideFromTheFocusedControlAndThePagesMainAction) {
    auto* layout = new QVBoxLayout(nested);
    layout->addWidget(new QLineEdit());
    layout->addStretch(1);
    QPushButton* save = makeButton(ButtonKind::filled, QStringLiteral("Save task"));
    layout->addWidget(save, 0, Qt::AlignHCenter);
    nested->setGeometry(surface.rect());
    surface.activateWindow();
    QApplication::setActiveWindow(&surface);
    QCoreApplication::processEvents();
    const auto mapped = [this](QWidget* widget) {
        return QRect(widget->mapTo(&surface, QPoint()), widget->size());
    };

    // The main action at the bottom: the message shows at the top.
    showAppSnack(nested, QStringLiteral("Task saved."));
    EXPECT_FALSE(barRect(*host, surface).intersects(mapped(save)));
    EXPECT_LT(barRect(*host, surface).center().y(), surface.height() / 2);
    // Waiting until the message is gone keeps the next one from being asked for while this one
    // still shows at the top.
    QTRY_VERIFY_WITH_TIMEOUT(host->currentText().isEmpty(), 2000);

    // Nothing to protect at the bottom: the usual place.
    save->hide();
    showAppSnack(nested, QStringLiteral("Task saved."));
    QTRY_COMPARE_WITH_TIMEOUT(host->currentText(), QStringLiteral("Task saved."), 2000);
    EXPECT_GT(barRect(*host, surface).center().y(), surface.height() / 2);
    // The focus moves to a control under the bar: the bar moves away from it.
    auto* lower = new QLineEdit(nested);
    // nested covers the surface, so both share coordinates. Inset by 20 px at the sides and 10 px
    // above and below, the field starts out under the bar.
    lower->setGeometry(barRect(*host, surface).adjusted(20, 10, -20, -10));
    lower->show();
    lower->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(barRect(*host, surface).intersects(mapped(lower)));
}

TEST_F(SnackHostTest, MovesAsideWhenTheLayoutBringsTheMainActionUnderIt) {
    auto* layout = new QVBoxLayout(nested);
    auto* grows = new QWidget();
    grows->setFixedHeight(40);
    layout->addWidget(grows);
    QPushButton* save = makeButton(ButtonKind::filled, QStringLiteral("Save task"));
    layout->addWidget(save, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    nested->setGeometry(surface.rect());
    surface.activateWindow();
    QApplication::setActiveWindow(&surface);
    QTest::qWait(50);
    const auto mapped = [this](QWidget* widget) {
        return QRect(widget->mapTo(&surface, QPoint()), widget->size());
    };
    host->setDuration(5000);
    showAppSnack(nested, QStringLiteral("Task saved."));
    ASSERT_GT(barRect(*host, surface).center().y(), surface.height() / 2);

    // A choice above it opens more fields: the save button moves down, under the bar.
    grows->setFixedHeight(surface.height() - save->height() - 40);
    // Applies the new height at once, before any events run. That lets the overlap be asserted
    // first, so the check after processEvents() shows that the bar itself moved.
    layout->activate();
    ASSERT_TRUE(barRect(*host, surface).intersects(mapped(save))) << "the layout moved it under";
    QCoreApplication::processEvents();
    EXPECT_FALSE(barRect(*host, surface).intersects(mapped(save)));
}

TEST_F(SnackHostTest, LeavingItsActionGivesTheKeyboardBackToWhereItWas) {
    auto* layout = new QVBoxLayout(nested);
    auto* field = new QLineEdit();
    layout->addWidget(field);
    nested->setGeometry(surface.rect());
    surface.activateWindow();
    QApplication::setActiveWindow(&surface);
    field->setFocus();
    QCoreApplication::processEvents();
    host->setDuration(5000);

    bool undone = false;
    showAppSnack(nested, QStringLiteral("Task deleted."), QStringLiteral("Undo"),
                 [&undone] { undone = true; });
    // The focus leaves the field for the action, and choosing the action ends the message. The
    // keyboard must then return to the field, not stay with a control that is gone.
    host->actionButton()->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QTest::keyClick(host->actionButton(), Qt::Key_Space);
    EXPECT_TRUE(undone);
    EXPECT_TRUE(host->currentText().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), field);
}

}  // namespace
}  // namespace mirelo::ui
