/*
 * Checks several small widgets and the modal overlays that open over a window. Labels are measured
 * against their own font metrics or a fresh copy, and a tinted icon by looking at its pixels. The
 * overlay tests open a dialog or sheet over a shown window, some through a detached coroutine that
 * awaits showModal and writes its result to an optional, with settle() called before the outcome
 * is read.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <functional>

#include "core/detached_task.h"
#include "support/widget_actions.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/kicker.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

TEST(Kicker, ShowsItsTextInUpperCase) {
    Kicker kicker(QStringLiteral("Mirelo by Orvane"));
    EXPECT_EQ(kicker.text(), QStringLiteral("MIRELO BY ORVANE"));
    kicker.setKickerText(QStringLiteral("Olá"));
    EXPECT_EQ(kicker.text(), QStringLiteral("OLÁ"));
}

TEST(ElidedLabel, WrapsToItsLineLimitAndCutsTheRest) {
    ElidedLabel label(2);
    label.setText(QStringLiteral("Mirelo by Orvane, a calm companion for every single day"));
    const int line = label.fontMetrics().lineSpacing();
    // This is the width of the first three words, less than half the text, so the whole needs more
    // than two lines and the limit of 2 applies; at 100000 it fits on one.
    const int narrow = label.fontMetrics().horizontalAdvance(QStringLiteral("Mirelo by Orvane"));
    EXPECT_EQ(label.heightForWidth(narrow), 2 * line);
    EXPECT_EQ(label.heightForWidth(100000), line);
}

// Heights are kept per width; every change that moves the text must give the height anew.
TEST(TextLabel, KeptHeightsFollowTheTextFontAndMargins) {
    const QString words = QStringLiteral("Mirelo by Orvane, a calm companion for every single day");
    const int width = 120;
    const struct {
        const char* change;
        std::function<void(QLabel&)> apply;
    } cases[] = {
        {"text", [&words](QLabel& label) { label.setText(words + words); }},
        {"font",
         [](QLabel& label) {
             QFont larger = label.font();
             // pixelSize() is -1 for a font set in points, so the size is doubled in whichever
             // unit the font uses.
             if (larger.pixelSize() > 0) {
                 larger.setPixelSize(larger.pixelSize() * 2);
             } else {
                 larger.setPointSizeF(larger.pointSizeF() * 2);
             }
             label.setFont(larger);
         }},
        {"margin", [](QLabel& label) { label.setMargin(30); }},
        {"long word", [](QLabel& label) { label.setText(QString(300, QLatin1Char('W'))); }},
    };
    for (const auto& c : cases) {
        TextLabel kept(words);
        // Asking before the change lets the label keep a height for width 120. The fresh label is
        // measured only after the same change, so a stale height shows up as a difference.
        const int before = kept.heightForWidth(width);
        c.apply(kept);
        TextLabel fresh(words);
        c.apply(fresh);
        EXPECT_EQ(kept.heightForWidth(width), fresh.heightForWidth(width)) << c.change;
        EXPECT_NE(kept.heightForWidth(width), before) << c.change;
    }
}

TEST(AppAssets, TintsIconsAndGivesNullForMissingOnes) {
    const AppAssets assets;
    const QIcon icon = assets.icon(QStringLiteral("check"), colors::primary);
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(QSize(48, 48)).toImage();
    bool sawTint = false;
    for (int y = 0; y < image.height() && !sawTint; ++y) {
        for (int x = 0; x < image.width() && !sawTint; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Only fully opaque pixels are compared, since the smoothed edges of an icon blend
            // into transparency.
            sawTint = pixel.alpha() == 255 && pixel.rgb() == themeColor(colors::primary).rgb();
        }
    }
    EXPECT_TRUE(sawTint);
    EXPECT_TRUE(assets.icon(QStringLiteral("no_such_icon"), colors::primary).isNull());
    EXPECT_TRUE(AppAssets(QStringLiteral("/no/such/assets")).logo().isNull());
}

class OverlayTest : public testing::Test {
  protected:
    OverlayTest() {
        window.resize(1000, 700);
        window.show();
        test::settle();
    }

    QWidget window;
};

TEST_F(OverlayTest, DialogReportsTheActionThatClosedIt) {
    AppDialog dialog(&window);
    dialog.setTitle(QStringLiteral("Delete task"));
    QPushButton* remove = dialog.addAction(QStringLiteral("Delete"), ButtonKind::filled,
                                           QDialogButtonBox::DestructiveRole);
    dialog.addStandardAction(QDialogButtonBox::Cancel, ButtonKind::text);

    std::optional<int> result;
    // The lambda captures nothing and takes references as parameters: a coroutine's frame keeps
    // its parameters, but captures would go with the temporary lambda. The dialog and result must
    // outlive the wait.
    core::startDetached(
        [](AppDialog& shown, std::optional<int>& out) -> QCoro::Task<> {
            out = co_await showModal(shown);
        }(dialog, result),
        "dialog");
    test::settle();
    ASSERT_TRUE(dialog.isVisible());
    // The dialog is a window of its own, so its geometry is in screen coordinates and the host's
    // corner is mapped to them.
    EXPECT_EQ(dialog.geometry(), QRect(window.mapToGlobal(QPoint(0, 0)), window.size()));
    EXPECT_TRUE(dialog.rect().contains(dialog.panel()->geometry()));

    remove->click();
    test::settle();
    // An empty optional means the wait has not ended, which a plain int could not tell from
    // Rejected, whose value is 0.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QDialog::Accepted);
    EXPECT_EQ(dialog.clickedButton(), remove);
}

TEST_F(OverlayTest, EscapeClosesOnlyADismissibleOverlay) {
    AppDialog dialog(&window);
    dialog.setDismissible(false);
    dialog.open();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());

    dialog.setDismissible(true);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(OverlayTest, WaitingEndsWhenTheOverlayIsDestroyedFirst) {
    // On the heap so that it can be deleted while showModal still waits; the wait must then end
    // with Rejected instead of hanging.
    auto* sheet = new BottomSheet(&window);
    std::optional<int> result;
    core::startDetached(
        [](BottomSheet& shown, std::optional<int>& out) -> QCoro::Task<> {
            out = co_await showModal(shown);
        }(*sheet, result),
        "sheet");
    test::settle();
    delete sheet;
    test::settle();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QDialog::Rejected);
}

TEST_F(OverlayTest, SheetRisesFromTheBottomAndScrollsWhatDoesNotFit) {
    BottomSheet sheet(&window);
    for (int i = 0; i < 40; ++i) {
        sheet.body()->addWidget(new QPushButton(QStringLiteral("Row %1").arg(i)));
    }
    sheet.open();
    test::settle();
    const QRect panel = sheet.panel()->geometry();
    EXPECT_EQ(panel.bottom(), sheet.rect().bottom());
    EXPECT_LE(panel.width(), 640);
    EXPECT_EQ(panel.center().x(), sheet.rect().center().x());
    // Forty rows would be taller than the 700 px window, so the panel is held to 700 * 9 / 10 =
    // 630 px.
    EXPECT_LE(panel.height(), window.height() * 9 / 10);
}

}  // namespace
}  // namespace mirelo::ui
