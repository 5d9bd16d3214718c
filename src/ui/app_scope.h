#pragma once

#include <QString>

#include "ui/widgets/kit_scope.h"

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class AppNavigation;
class PrintShareService;
class ReportFontFolder;
class Reminders;

// What every screen is given: the one state, the assets, and the platform services (any of which
// may be missing). Screens connect to the state's changed() and refresh from it.
struct AppScope {
    core::AppState& state;
    const AppAssets& assets;
    PrintShareService* printShare = nullptr;
    // Where the data is kept, as the person may be told; empty when unknown.
    QString dataFolder;
    // The report's fonts, written out once for the whole run; reports cannot be made without it.
    ReportFontFolder* reportFonts = nullptr;
    // Reminders and the choices around them; none where the app runs without them.
    Reminders* reminders = nullptr;
    // How a screen opens another feature; none outside the home shell.
    AppNavigation* navigation = nullptr;

    // What the kit's pages need of it.
    KitScope kit() const;
};

}  // namespace mirelo::ui
