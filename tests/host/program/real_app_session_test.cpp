#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

#include "host/host_session.h"
#include "host/host_window.h"
#include "ui/app_entry.h"

namespace mirelo::host {
namespace {

AppFactories realFactories() {
    return AppFactories{
        .preferences = ui::createPreferencesStore,
        .secureTokens = ui::createSecureTokenStore,
        .printShare = ui::createPrintShareService,
        .root = ui::createAppRoot,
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
    EXPECT_EQ(window->frameGeometry(), QRect(10, 10, 1280, 720));
    for (const QString& problem : problems) {
        EXPECT_FALSE(problem.contains("preferences store")) << problem.toStdString();
    }

    QTimer::singleShot(200, window, [window] { window->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
}

}  // namespace
}  // namespace mirelo::host
