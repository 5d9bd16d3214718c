/*
 * Runs the real notifier against a test notification service over a private D-Bus session bus, so
 * the desktop's own service is not involved. The fixture starts the bus, and each test opens the
 * connections "app" and, where a service is wanted, "server" on it. Notices travel from the
 * notifier to the server, and clicks come back as signals. Calls cross the bus asynchronously,
 * hence the waits before results are read.
 */
#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include "notification_test_server.h"
#include "ui/reminders/freedesktop_notifier.h"
#include "ui/ui_test_support.h"

namespace mirelo::test {
namespace {

using Availability = ui::ReminderNotifier::Availability;

// A session bus of the test's own, gone with the fixture.
class PrivateSessionBus {
  public:
    // Each way of failing to start the daemon leaves the address empty, which the fixture takes as
    // the sign to skip.
    PrivateSessionBus() {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty()) {
            return;
        }
        process_.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address")});
        if (!process_.waitForStarted(5000)) {
            return;
        }
        // The body is empty because the waiting happens in the condition. It ends when a whole
        // line has arrived, or when 5 seconds pass with no new output, so half an address is not
        // read while the rest is on its way.
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        address_ = QString::fromUtf8(process_.readLine()).trimmed();
    }
    ~PrivateSessionBus() {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(5000);
        }
    }

    const QString& address() const { return address_; }

  private:
    QProcess process_;
    QString address_;
};

class FreedesktopNotifierTest : public testing::Test {
  protected:
    // A skip in SetUp also keeps the test body from running, so the bodies can rely on a bus
    // address.
    void SetUp() override {
        if (bus.address().isEmpty()) {
            GTEST_SKIP() << "no dbus-daemon to start a private session bus with";
        }
    }
    // Qt keeps connections by name for the whole process. Without this, the next test's
    // connectToBus would get the old connection, tied to a bus that has ended.
    void TearDown() override {
        QDBusConnection::disconnectFromBus(QStringLiteral("app"));
        QDBusConnection::disconnectFromBus(QStringLiteral("server"));
    }

    QDBusConnection connect(const char* name) const {
        return QDBusConnection::connectToBus(bus.address(), QString::fromLatin1(name));
    }

    static QImage icon() {
        QImage image(32, 32, QImage::Format_ARGB32);
        image.fill(QColor(0x41, 0x63, 0x33));
        return image;
    }

    PrivateSessionBus bus;
};

TEST_F(FreedesktopNotifierTest, TheServiceReceivesTitleBodyIconAndGivesBackTheTask) {
    NotificationTestServer server(connect("server"));
    ASSERT_TRUE(server.registerOn());

    ui::FreedesktopNotifier notifier(connect("app"), icon());
    ASSERT_TRUE(waitUntil([&] { return notifier.availability() == Availability::available; }));
    notifier.show({.taskId = QStringLiteral("task-7"),
                   .title = QStringLiteral("Médicament du midi"),
                   .body = QStringLiteral("Routine de l'après-midi · 12:30"),
                   .openLabel = QStringLiteral("Ouvrir Mirelo")});
    ASSERT_TRUE(waitUntil([&] { return server.received.size() == 1; }));

    const ReceivedNotification& received = server.received.constFirst();
    EXPECT_EQ(received.appName, QStringLiteral("Mirelo"));
    EXPECT_EQ(received.summary, QStringLiteral("Médicament du midi"));
    EXPECT_EQ(received.body, QStringLiteral("Routine de l'après-midi · 12:30"));
    EXPECT_EQ(received.actions, QStringList({"default", "Ouvrir Mirelo"}));
    ASSERT_FALSE(received.image.isNull());
    // The icon went in at 32 by 32 and arrives at 64 by 64. It is one flat colour, so scaling
    // leaves the sampled pixel unchanged.
    EXPECT_EQ(received.image.size(), QSize(64, 64));
    EXPECT_EQ(received.image.pixelColor(10, 10), QColor(0x41, 0x63, 0x33));

    // The id the service gave comes back with the click; other ids and actions are not ours.
    QSignalSpy activated(&notifier, &ui::ReminderNotifier::activated);
    // The server numbers its first notification 101. The two signals that must be ignored go out
    // before the valid one, so they have been delivered by the time it is seen, and settle()
    // leaves room for a late extra.
    emit server.ActionInvoked(999, QStringLiteral("default"));
    emit server.ActionInvoked(101, QStringLiteral("snooze"));
    emit server.ActionInvoked(101, QStringLiteral("default"));
    ASSERT_TRUE(waitUntil([&] { return activated.size() == 1; }));
    settle();
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.constFirst().constFirst().toString(), QStringLiteral("task-7"));
}

TEST_F(FreedesktopNotifierTest, NoServiceOnTheBusIsSaidOnce) {
    ui::FreedesktopNotifier notifier(connect("app"), icon());
    QSignalSpy changed(&notifier, &ui::ReminderNotifier::availabilityChanged);
    ASSERT_TRUE(waitUntil([&] { return notifier.availability() == Availability::unavailable; }));
    // Showing a notice with no service present must neither change the answer nor announce it a
    // second time.
    notifier.show({.taskId = QStringLiteral("a"), .title = QStringLiteral("A")});
    settle();
    EXPECT_EQ(notifier.availability(), Availability::unavailable);
    EXPECT_EQ(changed.size(), 1);
}

}  // namespace
}  // namespace mirelo::test
