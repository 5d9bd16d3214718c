/*
 * Checks the question asked before the clinic link is cut: its wording, and that only the
 * disconnect button answers yes. ask() starts the confirmation as a detached task and returns the
 * open dialog, and the task writes into `answer` when the dialog is done. A test therefore acts on
 * the dialog, waits until `answer` has a value and only then reads it.
 */
#include <gtest/gtest.h>

#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "core/detached_task.h"
#include "ui/clinic/clinic_disconnect_confirmation.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {
namespace {

class ClinicDisconnectConfirmationTest : public testing::Test {
  protected:
    // With both steps already done in the stored document, the app starts past the welcome and
    // privacy screens.
    void SetUp() override {
        harness.storeDocument({{QStringLiteral("localeCode"), "en"},
                               {QStringLiteral("welcomeCompleted"), true},
                               {QStringLiteral("privacyAccepted"), true}});
        harness.start();
    }

    // Opens the confirmation over the home shell; the answer lands in `answer`.
    AppDialog* ask() {
        // Cleared first, so a later wait cannot be met by the answer to an earlier question.
        answer.reset();
        // The task and the result are parameters and not captures: the lambda is a temporary that
        // is gone while the coroutine still waits, whereas parameters live in the coroutine's own
        // frame.
        core::startDetached(
            [](QCoro::Task<bool> asking, std::optional<bool>& result) -> QCoro::Task<> {
                result = co_await std::move(asking);
            }(confirmClinicDisconnect(harness.root->currentScreen(), harness.root->scope()),
                                                                      answer),
            "confirm");
        test::settle();
        return harness.root->findChild<AppDialog*>(QStringLiteral("disconnectClinicDialog"));
    }

    test::RootHarness harness;
    std::optional<bool> answer;
};

TEST_F(ClinicDisconnectConfirmationTest, SaysWhatGoesAndWhatStays) {
    AppDialog* dialog = ask();
    ASSERT_NE(dialog, nullptr);
    QStringList texts;
    // All label texts are gathered, so the test does not depend on their order or object names.
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Disconnect the clinical link?")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("The token and pending uploads will be removed from this device. Local "
                       "routines and check-ins will not be deleted.")));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->text(),
              QStringLiteral("Cancel"));
    EXPECT_EQ(dialog->findChild<QPushButton*>(QStringLiteral("disconnectButton"))->text(),
              QStringLiteral("Disconnect"));
}

TEST_F(ClinicDisconnectConfirmationTest, OnlyDisconnectSaysYes) {
    ASSERT_TRUE(test::click(ask()->findChild<QPushButton*>(QStringLiteral("disconnectButton"))));
    ASSERT_TRUE(test::waitUntil([this] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);

    ASSERT_TRUE(test::click(ask()->findChild<QPushButton*>(QStringLiteral("cancelButton"))));
    ASSERT_TRUE(test::waitUntil([this] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);

    // It opens on Cancel: Enter straight away keeps the link.
    QWidget* focused = ask()->focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), QStringLiteral("cancelButton"));
    QTest::keyClick(focused, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([this] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);

    // Escape closes the dialog without pressing a button, and that has to count as no.
    QTest::keyClick(ask(), Qt::Key_Escape);
    ASSERT_TRUE(test::waitUntil([this] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_EQ(harness.root->findChild<AppDialog*>(QStringLiteral("disconnectClinicDialog")),
              nullptr);
}

}  // namespace
}  // namespace mirelo::ui
