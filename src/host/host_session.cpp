/*
 * Carries the app from start to exit. start() makes the services, then the app's root widget with
 * plain pointers to them, then the window that takes the root over. A service that fails is
 * reported and done without, while a missing app or window ends the start. quit() hides the
 * window, gives the app time to finish and then ends the event loop.
 */
#include "host/host_session.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>
#include <exception>

#include "host/host_window.h"

namespace mirelo::host {

namespace {

// Rethrowing is how the text inside an exception_ptr is reached; an exception not derived from
// std::exception has no what() to read. The pointer must not be null.
QString reasonOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

}  // namespace

HostSession::HostSession(AppFactories factories, std::function<void(const QString&)> reportProblem)
    : factories_(std::move(factories)), reportProblem_(std::move(reportProblem)) {}

HostSession::~HostSession() = default;

bool HostSession::start(const QStringList& arguments) {
    preferences_ = makeService<core::PreferencesStore>(
        "preferences store", [&] { return factories_.preferences(arguments); });
    // A lambda would count as a factory even with secureTokens empty, so that case is passed on as
    // null, which makeService leaves out without a report.
    secureTokens_ = makeService<core::TokenStore>(
        "secure token store", factories_.secureTokens
                                  ? std::function<std::unique_ptr<core::TokenStore>()>(
                                        [&] { return factories_.secureTokens(arguments); })
                                  : nullptr);
    printShare_ =
        makeService<ui::PrintShareService>("print and share service", factories_.printShare);
    if (!makeWindow(arguments)) {
        return false;
    }
    // Connected before the window is shown, so no close can be missed.
    QObject::connect(window_.get(), &HostWindow::closed, QCoreApplication::instance(),
                     [this] { quit(); });
    if (!window_->showAfterFirstFrame()) {
        reportProblem_(QStringLiteral("the window could not be made: the system gave no window"));
        // Takes the root widget down with the window, and root_ turns null by itself.
        window_.reset();
        return false;
    }
    return true;
}

void HostSession::quit() {
    // A second close or termination request while the app is finishing must not start the wait
    // again.
    if (quitting_) {
        return;
    }
    quitting_ = true;
    if (window_ != nullptr) {
        window_->hide();
    }
    // Captures nothing, so the timer or the app can call it without reaching into this session.
    const auto end = [] { QCoreApplication::exit(0); };
    if (!factories_.finishBeforeQuit || root_ == nullptr) {
        end();
        return;
    }
    // The app's own wait is bounded by its request limit; this one only guards against a wait
    // that would never end.
    QTimer::singleShot(kLongestFinish, QCoreApplication::instance(), end);
    factories_.finishBeforeQuit(*root_, end);
}

void HostSession::bringToFront() {
    // Once quitting has begun the window stays hidden, even if the app is still finishing.
    if (window_ == nullptr || quitting_) {
        return;
    }
    window_->showNormal();
    window_->raise();
    window_->activateWindow();
}

template <typename Service>
std::unique_ptr<Service> HostSession::makeService(
    const char* name, const std::function<std::unique_ptr<Service>()>& make) {
    // A service the program offers no factory for is simply not there: nothing failed.
    if (!make) {
        return nullptr;
    }
    std::unique_ptr<Service> service;
    // Stands when the factory returns null without throwing; a caught exception replaces it.
    QString reason = QStringLiteral("none was made");
    try {
        service = make();
    } catch (...) {
        reason = reasonOf(std::current_exception());
    }
    if (!service) {
        reportProblem_(QStringLiteral("the %1 could not be registered (%2); starting without it")
                           .arg(QLatin1String(name), reason));
    }
    return service;
}

bool HostSession::makeWindow(const QStringList& arguments) {
    // An empty factory and one that returns null both leave this null and share the second report
    // below; a throwing one gets the first, with its reason.
    std::unique_ptr<QWidget> root;
    try {
        if (factories_.root) {
            // The session keeps owning the services, and a null pointer tells the app that one is
            // not there.
            root = factories_.root(arguments, ui::AppServices{
                                                  .preferences = preferences_.get(),
                                                  .tokens = secureTokens_.get(),
                                                  .printShare = printShare_.get(),
                                              });
        }
    } catch (...) {
        reportProblem_(QStringLiteral("the app could not be started: %1")
                           .arg(reasonOf(std::current_exception())));
        return false;
    }
    if (!root) {
        reportProblem_(QStringLiteral("the app could not be started: it made no window content"));
        return false;
    }
    // Noted before the move below empties the owning pointer. As a QPointer it turns null once the
    // widget is destroyed, which quit() checks before handing the root to the app.
    root_ = root.get();
    try {
        window_ = std::make_unique<HostWindow>(std::move(root));
    } catch (...) {
        reportProblem_(QStringLiteral("the window could not be made: %1")
                           .arg(reasonOf(std::current_exception())));
        return false;
    }
    return true;
}

}  // namespace mirelo::host
