#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/standby_token_store.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "support/widget_actions.h"
#include "ui/app/app_entry.h"
#include "ui/app/app_root.h"

namespace mirelo::test {

// The program as main() starts it: the real data folder store, the app from its entry and the
// host window around it, shown. Only the secret store stays in memory, so no test waits on one.
class HostWindowHarness {
  public:
    // `arguments` as on the command line; without --data-dir the data goes to a fresh folder.
    ui::AppRoot& start(QStringList arguments = {}) {
        stop();
        if (!arguments.contains(QStringLiteral("--data-dir"))) {
            arguments << QStringLiteral("--data-dir") << dataDir.path();
        }
        session = std::make_unique<host::HostSession>(
            host::AppFactories{
                .preferences = ui::createPreferencesStore,
                .secureTokens =
                    [](const QStringList&) { return std::make_unique<core::StandbyTokenStore>(); },
                .root = ui::createAppRoot,
            },
            [this](const QString& line) { problems << line; });
        EXPECT_TRUE(session->start(arguments)) << qPrintable(problems.join(QLatin1Char('\n')));
        ui::AppRoot* started = root();
        EXPECT_NE(started, nullptr);
        EXPECT_TRUE(waitUntil([started] { return started != nullptr && started->isLoaded(); }));
        QApplication::setActiveWindow(window());
        return *started;
    }

    void stop() { session.reset(); }

    host::HostWindow* window() const { return session ? session->window() : nullptr; }
    ui::AppRoot* root() const {
        return window() != nullptr ? window()->findChild<ui::AppRoot*>() : nullptr;
    }

    QTemporaryDir dataDir;
    QStringList problems;
    std::unique_ptr<host::HostSession> session;
};

}  // namespace mirelo::test
