/*
 * Builds a host session in the test's own process with the real stores and the real root, opens
 * the window on an empty data folder and closes it again. It checks the title, the placing, that
 * no problem is reported and that the event loop ends with 0.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "host/host_session.h"
#include "host/host_window.h"
#include "ui/app/app_entry.h"

namespace mirelo::host {
namespace {

AppFactories realFactories() {
    return AppFactories{
        .preferences = ui::createPreferencesStore,
        .secureTokens = ui::createSecureTokenStore,
        .root = ui::createAppRoot,
        .finishBeforeQuit = ui::finishBeforeQuit,
    };
}

// The host with the real app library, as the program wires it.
TEST(HostWithTheApp, OpensTheTitledWindowAndEndsWithZeroWhenClosed) {
    QTemporaryDir dataDir;
    QStringList problems;
    HostSession session(realFactories(), [&](const QString& line) { problems << line; });
    ASSERT_TRUE(session.start({"--data-dir", dataDir.path()}));

    HostWindow* window = session.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "mirelo_apk");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->frameGeometry(),
              HostWindow::plannedFrame(QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_GE(window->minimumWidth(), 600);
    // A normal start says nothing.
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();

    // The window is also the timer's context, so the call is dropped if the window is already
    // gone.
    QTimer::singleShot(200, window, [window] { window->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // If closing does not end the event loop, this ends it after 10 seconds with 99, so the test
    // fails and does not hang.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace mirelo::host
