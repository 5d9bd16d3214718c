#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <chrono>
#include <memory>

#include "clinic/clinic_server_gateway.h"
#include "core/app_state.h"
#include "core/standby_token_store.h"
#include "support/fake_clock.h"
#include "support/memory_preferences_store.h"
#include "support/widget_actions.h"
#include "ui/app/app_root.h"

namespace mirelo::test {

// One app root over an in-memory store that outlives it, so a test can "restart" the app.
class RootHarness {
  public:
    RootHarness() { clock.setLocal(2025, 3, 4, 9, 30); }

    void storeDocument(const QJsonObject& document) {
        store.values.insert(QString::fromLatin1(core::AppState::kDocumentKey),
                            QString::fromUtf8(QJsonDocument(document).toJson()));
    }

    QJsonObject storedDocument() const {
        return QJsonDocument::fromJson(
                   store.values.value(QString::fromLatin1(core::AppState::kDocumentKey)).toUtf8())
            .object();
    }

    // Links the root to the clinic server at `baseUrl` (a loopback test server) through the real
    // gateways over this harness's token store. Call before start().
    void useClinicServer(QString baseUrl, std::chrono::milliseconds requestTimeLimit =
                                              std::chrono::milliseconds(5000)) {
        clinicGateways =
            std::make_unique<clinic::ClinicServerGatewayFactory>(tokens, requestTimeLimit);
        clinicBaseUrl = std::move(baseUrl);
    }

    ui::AppRoot& start(QString assetRoot = QString::fromLatin1(ui::AppAssets::kBundledRoot)) {
        ui::AppRoot& started = open(std::move(assetRoot));
        EXPECT_TRUE(waitUntil([&started] { return started.isLoaded(); }));
        settle();
        return started;
    }

    // Makes and shows the root without waiting for its load to end.
    ui::AppRoot& open(QString assetRoot = QString::fromLatin1(ui::AppAssets::kBundledRoot)) {
        root.reset();
        root = std::make_unique<ui::AppRoot>(ui::AppRootSetup{
            .preferences = &store,
            .tokens = &tokens,
            .clinic = clinicGateways.get(),
            .clock = &clock,
            .assetRoot = std::move(assetRoot),
            .defaultClinicBaseUrl = clinicBaseUrl,
            .dataFolder = dataFolder,
            .copiesFolder = copiesFolder,
            .reminderNotifiers = reminderNotifiers,
        });
        root->resize(1280, 720);
        root->show();
        return *root;
    }

    MemoryPreferencesStore store;
    core::StandbyTokenStore tokens;
    FakeClock clock;
    std::unique_ptr<clinic::ClinicServerGatewayFactory> clinicGateways;
    QString clinicBaseUrl;
    // Set both for a root that offers reminders.
    QString dataFolder;
    ui::ReminderNotifierFactory reminderNotifiers;
    // Set for a root that keeps automatic copies of the data.
    QString copiesFolder;
    std::unique_ptr<ui::AppRoot> root;
};

}  // namespace mirelo::test
