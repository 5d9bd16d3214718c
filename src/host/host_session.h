#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>

#include "host/app_factories.h"

namespace mirelo::host {

class HostWindow;

// One run of the program: the app's native services, the app itself and the window that holds
// it. Needs a QApplication.
class HostSession {
  public:
    // `reportProblem` receives each problem as one line, without the program's name.
    HostSession(AppFactories factories, std::function<void(const QString&)> reportProblem);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // Makes the services (one that cannot be made is reported and left out; one without a factory
    // is left out silently), then the app and the window, and shows the window once the app has
    // drawn its first frame. False, with the reason reported, when the app or the window cannot be
    // made. Closing the window quits (below).
    bool start(const QStringList& arguments);

    // Hides the window, lets the app finish what it must (an upload's item in flight), then ends
    // the event loop with exit code 0. Closing the window and a termination request land here.
    void quit();
    // What the tray's "Open Mirelo" does: the window shown, raised and active.
    void bringToFront();

    HostWindow* window() const { return window_.get(); }

  private:
    // Past the clinic's request limit, with room for the save after it.
    static constexpr std::chrono::milliseconds kLongestFinish{20000};

    template <typename Service>
    std::unique_ptr<Service> makeService(const char* name,
                                         const std::function<std::unique_ptr<Service>()>& make);
    bool makeWindow(const QStringList& arguments);

    AppFactories factories_;
    std::function<void(const QString&)> reportProblem_;
    std::unique_ptr<core::PreferencesStore> preferences_;
    std::unique_ptr<core::TokenStore> secureTokens_;
    std::unique_ptr<ui::PrintShareService> printShare_;
    // Last, so the app goes before the services it uses.
    std::unique_ptr<HostWindow> window_;
    QPointer<QWidget> root_;
    bool quitting_ = false;
};

}  // namespace mirelo::host
