#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <memory>

#include "core/preferences_store.h"
#include "core/token_store.h"
#include "host/host_session.h"
#include "host/host_window.h"
#include "support/run_task.h"

namespace mirelo::host {
namespace {

// Tells the root, when it goes, whether the services it was given still exist.
struct Lifetimes {
    // Set by the store's constructor and cleared by its destructor, so it follows the latest store
    // made.
    bool preferencesAlive = false;
    // Copied from preferencesAlive in the root's destructor. It starts as false, so a root that
    // never went reads the same as one that went too late.
    bool preferencesAliveWhenRootWent = false;
};

class TrackedPreferencesStore final : public core::PreferencesStore {
  public:
    explicit TrackedPreferencesStore(Lifetimes& lifetimes) : lifetimes_(lifetimes) {
        lifetimes_.preferencesAlive = true;
    }
    ~TrackedPreferencesStore() override { lifetimes_.preferencesAlive = false; }

    QCoro::Task<std::optional<core::StoredText>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QString) override { co_return; }
    QCoro::Task<QString> keepUnreadableCopy(QString) override { co_return QString(); }

  private:
    // A reference, so the record must outlive the store. The fixture owns the record, and a
    // session local to a test body is destroyed before the fixture is.
    Lifetimes& lifetimes_;
};

// Keeps nothing: a read after a save still answers nullopt.
class NullTokenStore final : public core::TokenStore {
  public:
    QCoro::Task<std::optional<QString>> readClinicToken() override { co_return std::nullopt; }
    QCoro::Task<> saveClinicToken(QString) override { co_return; }
    QCoro::Task<> clearClinicToken() override { co_return; }
};

class NullPrintShare final : public ui::PrintShareService {
  public:
    QCoro::Task<bool> printPdf(ui::PdfHandOff) override { co_return false; }
    QCoro::Task<bool> sharePdf(ui::PdfHandOff) override { co_return false; }
};

// Stands in for the app's root: remembers what it was given and how its first paint went.
class FakeRoot final : public QWidget {
  public:
    // In the initialiser list the inner names mean the parameters and the outer ones the fields.
    // Code added to the body would see the moved-from parameter under the name `arguments`, not
    // the field.
    FakeRoot(QStringList arguments, ui::AppServices services, Lifetimes& lifetimes)
        : arguments(std::move(arguments)), services(services), lifetimes_(lifetimes) {
        setObjectName(QStringLiteral("fakeRoot"));
    }
    // Samples the flag at the moment the root goes. Had the store been destroyed first, its
    // destructor would already have cleared the flag and false would be copied.
    ~FakeRoot() override { lifetimes_.preferencesAliveWhenRootWent = lifetimes_.preferencesAlive; }

    QStringList arguments;
    ui::AppServices services;
    int paints = 0;
    bool windowVisibleAtFirstPaint = false;

  protected:
    void paintEvent(QPaintEvent*) override {
        // The increment yields the old count, so only the first paint sees 0 and records the
        // visibility; later paints just raise the count.
        if (paints++ == 0) {
            windowVisibleAtFirstPaint = window()->isVisible();
        }
    }

  private:
    Lifetimes& lifetimes_;
};

class HostSessionTest : public testing::Test {
  protected:
    // A complete set of factories that succeed; tests replace single entries to provoke a failure.
    // Two of the lambdas capture the fixture, so the set must not be used after it.
    AppFactories workingFactories() {
        return AppFactories{
            .preferences =
                [this](const QStringList& arguments) {
                    preferencesArguments = arguments;
                    return std::make_unique<TrackedPreferencesStore>(lifetimes);
                },
            .secureTokens = [](const QStringList&) { return std::make_unique<NullTokenStore>(); },
            .printShare = [] { return std::make_unique<NullPrintShare>(); },
            .root =
                [this](const QStringList& arguments, const ui::AppServices& services) {
                    auto root = std::make_unique<FakeRoot>(arguments, services, lifetimes);
                    // Keeps an observing pointer before ownership leaves with the return. `this->`
                    // is needed because the local `root` hides the field.
                    this->root = root.get();
                    return root;
                },
        };
    }

    // Each problem the session reports is appended to `problems` in the order it arrives, so tests
    // can check both count and sequence.
    std::unique_ptr<HostSession> makeSession(AppFactories factories) {
        return std::make_unique<HostSession>(std::move(factories),
                                             [this](const QString& line) { problems << line; });
    }

    Lifetimes lifetimes;
    QStringList preferencesArguments;
    // Turns null by itself when the root is destroyed, which lets a test ask whether the root has
    // gone without touching freed memory.
    QPointer<FakeRoot> root;
    QStringList problems;
};

TEST_F(HostSessionTest, ShowsTheAppInTheTitledWindowAtItsPlaceAndPaintsItThere) {
    auto session = makeSession(workingFactories());
    ASSERT_TRUE(session->start({"--data-dir", "/tmp/x", "--lang", "fr"}));

    HostWindow* window = session->window();
    // ASSERT rather than EXPECT, because the lines below dereference the pointer.
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "mirelo_apk");
    EXPECT_TRUE(window->isVisible());
    // Compares the outer rectangle, with title bar and borders, so the planned place covers the
    // whole frame and not just the content.
    EXPECT_EQ(window->frameGeometry(),
              HostWindow::plannedFrame(QGuiApplication::primaryScreen()->availableGeometry()));
    EXPECT_FALSE(window->windowIcon().isNull());
    ASSERT_FALSE(root.isNull());
    // window() gives the top-level ancestor, so equality shows that the root sits inside the host
    // window and is no window of its own.
    EXPECT_EQ(root->window(), window);
    EXPECT_EQ(root->size(), window->size());
    // Laid out at the window's size before it maps; its first paint is the shown window's own,
    // with no render off screen beforehand.
    ASSERT_TRUE(test::waitUntil([this] { return root->paints >= 1; }));
    EXPECT_TRUE(root->windowVisibleAtFirstPaint);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(HostSessionTest, HandsTheArgumentsAndTheServicesToTheApp) {
    auto session = makeSession(workingFactories());
    // Holds a non-ASCII path, an empty argument and an option that QApplication itself
    // understands. Comparing whole lists makes a dropped, changed or reordered entry fail.
    const QStringList arguments = {"--data-dir", "/tmp/Jo\u00e3o", "", "-style", "fusion"};
    ASSERT_TRUE(session->start(arguments));

    EXPECT_EQ(preferencesArguments, arguments);
    EXPECT_EQ(root->arguments, arguments);
    EXPECT_NE(root->services.preferences, nullptr);
    EXPECT_NE(root->services.tokens, nullptr);
    EXPECT_NE(root->services.printShare, nullptr);
}

TEST(HostWindowPlace, IsTheSpecifiedRectangleKeptInsideTheScreensFreeArea) {
    struct Case {
        QRect available;
        QRect expected;
    };
    // The wanted frame is 1280x720 at (10, 10), and an empty area leaves it as it is. On 1280x720
    // the right edge would be 10 + 1280 = 1290, so the width shrinks to 1270 and the height
    // likewise to 710. With an area starting at y = 27 the top moves down to 27 and the height to
    // 693, ending at 27 + 693 = 720. An area starting at x = 64 moves the left edge only, since
    // 1280 still fits.
    const Case cases[] = {
        {QRect(), QRect(10, 10, 1280, 720)},
        {QRect(0, 0, 1920, 1040), QRect(10, 10, 1280, 720)},
        {QRect(0, 0, 1280, 720), QRect(10, 10, 1270, 710)},
        {QRect(0, 27, 1280, 693), QRect(10, 27, 1270, 693)},
        {QRect(64, 0, 1856, 1080), QRect(64, 10, 1280, 720)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "available " << c.available.width() << "x" << c.available.height());
        EXPECT_EQ(HostWindow::plannedFrame(c.available), c.expected);
    }
}

TEST_F(HostSessionTest, AServiceWithoutAFactoryIsLeftOutSilently) {
    AppFactories factories = workingFactories();
    // An empty factory means the service is not offered, so no problem is reported. A factory that
    // runs and yields nothing is a failure instead, as the next test shows.
    factories.printShare = nullptr;
    auto session = makeSession(std::move(factories));
    ASSERT_TRUE(session->start({}));
    EXPECT_EQ(root->services.printShare, nullptr);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
}

TEST_F(HostSessionTest, AServiceThatCannotBeMadeIsOneLineAndStartUpGoesOn) {
    AppFactories factories = workingFactories();
    // The two ways to fail are covered side by side: this factory returns a null pointer, the next
    // one throws.
    factories.secureTokens = [](const QStringList&) { return std::unique_ptr<core::TokenStore>(); };
    factories.printShare = []() -> std::unique_ptr<ui::PrintShareService> {
        throw std::runtime_error("no printer subsystem");
    };
    auto session = makeSession(std::move(factories));
    ASSERT_TRUE(session->start({}));

    EXPECT_NE(root->services.preferences, nullptr);
    EXPECT_EQ(root->services.tokens, nullptr);
    EXPECT_EQ(root->services.printShare, nullptr);
    // Stops here on a wrong count, because the checks below index entries 0 and 1. Their order is
    // part of the expectation: tokens before printing.
    ASSERT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems[0].contains("secure token store"));
    EXPECT_TRUE(problems[1].contains("print and share service"));
    EXPECT_TRUE(problems[1].contains("no printer subsystem"));
    // A line break inside a message would split one problem over several lines of output.
    for (const QString& problem : problems) {
        SCOPED_TRACE(qPrintable(problem));
        EXPECT_FALSE(problem.contains('\n'));
    }
}

TEST_F(HostSessionTest, AnAppThatCannotBeMadeEndsStartUpWithItsReason) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>(const QStringList&, const ui::AppServices&)> root;
        const char* reason;
    };
    const Case cases[] = {
        {"no content", [](const QStringList&, const ui::AppServices&) { return nullptr; },
         "made no window content"},
        {"throws",
         [](const QStringList&, const ui::AppServices&) -> std::unique_ptr<QWidget> {
             throw std::runtime_error("fonts missing");
         },
         "fonts missing"},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and survives from one case to the next; without clearing
        // it the second case would count two problems.
        problems.clear();
        AppFactories factories = workingFactories();
        factories.root = c.root;
        auto session = makeSession(std::move(factories));
        EXPECT_FALSE(session->start({})) << c.name;
        // After a failed start the session must offer no window, not a hidden or half-built one.
        EXPECT_EQ(session->window(), nullptr) << c.name;
        ASSERT_EQ(problems.size(), 1) << c.name;
        EXPECT_TRUE(problems[0].startsWith("the app could not be started")) << c.name;
        EXPECT_TRUE(problems[0].contains(c.reason)) << c.name;
    }
}

TEST_F(HostSessionTest, ClosingTheWindowEndsTheEventLoopWithZero) {
    auto session = makeSession(workingFactories());
    ASSERT_TRUE(session->start({}));
    // A zero timer fires only once an event loop runs, so the close happens inside exec() below
    // and not before it.
    QTimer::singleShot(0, session->window(), [&] { session->window()->close(); });
    QTimer watchdog;  // a hang fails the test instead of blocking it
    watchdog.setSingleShot(true);
    // Leaving with 99 makes exec() return something other than the expected 0, so a timeout shows
    // up as a failed comparison.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(5000);

    EXPECT_EQ(QApplication::exec(), 0);
    // Closing only hides the window; the session still holds it, so it can be asked here.
    EXPECT_FALSE(session->window()->isVisible());
}

TEST_F(HostSessionTest, TheAppGoesBeforeTheServicesItUses) {
    auto session = makeSession(workingFactories());
    ASSERT_TRUE(session->start({}));
    // Destroys the session while the fixture, and with it the Lifetimes record, lives on. The
    // three checks then read: the root is gone, the store still existed when it went, and the
    // store has gone since.
    session.reset();

    EXPECT_TRUE(root.isNull());
    EXPECT_TRUE(lifetimes.preferencesAliveWhenRootWent);
    EXPECT_FALSE(lifetimes.preferencesAlive);
}

}  // namespace
}  // namespace mirelo::host
