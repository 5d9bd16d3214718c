/*
 * Checks how messages asked for by widgets inside a window are queued and placed by that window's
 * host. Each test asks through a nested widget or one in a dialog, never through the host itself,
 * so finding the right host is tested along the way. The host's text and pending list then show
 * which message is up and which wait.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

#include "ui/widgets/app_dialog.h"
#include "ui/widgets/snack_host.h"
#include "ui_test_support.h"

namespace mirelo::ui {
namespace {

class SnackHostTest : public testing::Test {
  protected:
    // Both initialisers use the surface, so it must stay declared before the two pointers.
    SnackHostTest() : host(new SnackHost(surface)), nested(new QWidget(&surface)) {
        surface.resize(800, 600);
        surface.show();
        // 40 ms a message keeps the queue moving quickly, far inside the 2000 ms each wait allows.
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
    EXPECT_TRUE(host->currentText().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(host->currentText(), QStringLiteral("second"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(host->currentText(), QStringLiteral("third"), 2000);
}

TEST_F(SnackHostTest, FloatsAboveTheBottomOfItsSurface) {
    showAppSnack(nested, QStringLiteral("saved"));
    auto* bar = surface.findChild<QWidget*>(QStringLiteral("snackBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());
    // QRect::bottom() is the last row inside the rectangle: on a surface 600 high that is 599, so
    // the bar must end at 598 or higher.
    EXPECT_LT(bar->geometry().bottom(), surface.height() - 1);
    EXPECT_EQ(bar->geometry().center().x(), surface.rect().center().x());
    EXPECT_LE(bar->width(), 640);
}

TEST_F(SnackHostTest, DialogsReachTheHostOfTheWindowBelowThem) {
    // The dialog is a window of its own with the nested widget as its parent, so the message has
    // to cross from one window to the other.
    AppDialog dialog(nested);
    auto* inside = new QWidget();
    dialog.content()->addWidget(inside);
    showAppSnack(inside, QStringLiteral("from a dialog"));
    EXPECT_EQ(host->currentText(), QStringLiteral("from a dialog"));
}

}  // namespace
}  // namespace mirelo::ui
