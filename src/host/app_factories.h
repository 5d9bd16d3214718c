#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

// Complete types, so whoever holds what the factories make can also let it go.
#include "core/preferences_store.h"
#include "core/token_store.h"
#include "ui/app/app_entry.h"

namespace mirelo::host {

// The app library's factories as the host calls them; the program hands in the real ones, tests
// hand in their own.
struct AppFactories {
    std::function<std::unique_ptr<core::PreferencesStore>(const QStringList&)> preferences;
    std::function<std::unique_ptr<core::TokenStore>(const QStringList&)> secureTokens;
    std::function<std::unique_ptr<ui::PrintShareService>()> printShare;
    std::function<std::unique_ptr<QWidget>(const QStringList&, const ui::AppServices&)> root;
    // What the app must finish before the program ends; none: nothing, it ends at once.
    std::function<void(QWidget& root, std::function<void()> done)> finishBeforeQuit;
};

}  // namespace mirelo::host
