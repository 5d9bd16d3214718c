#pragma once

#include <QString>

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class PrintShareService;

// What every screen is given: the one state, the assets, and the platform services (any of which
// may be missing). Screens connect to the state's changed() and refresh from it.
struct AppScope {
    core::AppState& state;
    const AppAssets& assets;
    PrintShareService* printShare = nullptr;
    // Where the data is kept, as the person may be told; empty when unknown.
    QString dataFolder;
};

}  // namespace mirelo::ui
