// The real app's answer to a tick on Today, over the sample grown to the task count given: the
// time from the key press to the frame that shows the new counters, and the longest time the UI
// thread did not answer after it (as a window manager's ping every few milliseconds would see
// it); then the longest stall while each tab opens for the first time. Prints one JSON object.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/file_preferences_store.h"
#include "core/standby_token_store.h"
#include "sample_documents.h"
#include "support/run_task.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/routine/stat_tile.h"
#include "ui/routine/stats_grid.h"
#include "ui/routine/task_row.h"
#include "ui/routine/task_section_card.h"
#include "ui/routine/today_page.h"
#include "ui/widgets/app_check_box.h"

namespace {

using namespace mirelo;

constexpr int kPingMs = 5;
constexpr int kWatchMs = 1500;
constexpr int kTicks = 6;

// Runs the event loop for `ms`, and says how long the thread went at most without answering.
class StallWatch {
  public:
    StallWatch() {
        ping_.setTimerType(Qt::PreciseTimer);
        ping_.setInterval(kPingMs);
        QObject::connect(&ping_, &QTimer::timeout, [this] {
            const qint64 at = clock_.nsecsElapsed();
            longest_ = std::max(longest_, at - last_);
            last_ = at;
        });
    }

    // Starts watching, runs `act` on the next turn of the loop, and watches for `ms` after it.
    double watch(const std::function<void()>& act, int ms) {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        ping_.start();
        QTimer::singleShot(0, act);
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
        ping_.stop();
        return (longest_ - kPingMs * 1000000LL) / 1e6;
    }

    qint64 elapsedNs() const { return clock_.nsecsElapsed(); }

  private:
    QTimer ping_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// When the counter of ticked tasks is next painted showing `expected`, in ns on the watch.
class FrameSpy : public QObject {
  public:
    FrameSpy(QLabel& label, const StallWatch& watch) : label_(label), watch_(watch) {
        label_.installEventFilter(this);
    }

    void expect(const QString& text) {
        expected_ = text;
        drawnAt_ = -1;
    }
    qint64 drawnAt() const { return drawnAt_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && drawnAt_ < 0 && label_.text() == expected_) {
            drawnAt_ = watch_.elapsedNs();
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QLabel& label_;
    const StallWatch& watch_;
    QString expected_;
    qint64 drawnAt_ = -1;
};

void waitFor(const std::function<bool()>& done, int ms) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}

QString numbers(const QList<double>& values) {
    QStringList texts;
    for (const double value : values) {
        texts.append(QString::number(value, 'f', 1));
    }
    return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']');
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int taskCount = argc > 1 ? QByteArray(argv[1]).toInt() : 40;
    if (taskCount <= 0) {
        std::fputs("usage: tick_stall TASKS\n", stderr);
        return 2;
    }
    QTemporaryDir folder;
    core::FilePreferencesStore store(folder.path());
    test::runTask(store.write(
        QString::fromLatin1(core::AppState::kDocumentKey),
        sample_documents::scaled(QStringLiteral("pt"), QDateTime::currentDateTime(), taskCount)));
    core::StandbyTokenStore tokens;
    core::SystemClock clock;
    ui::AppRoot root(
        {.preferences = &store, .tokens = &tokens, .clock = &clock, .dataFolder = folder.path()});
    root.resize(1280, 720);
    root.show();
    waitFor([&root] { return root.isLoaded(); }, 60000);
    auto* home = root.findChild<ui::MireloHome*>();
    auto* today = root.findChild<ui::TodayPage*>();
    if (home == nullptr || today == nullptr) {
        std::fputs("tick_stall: the app did not open on Today\n", stderr);
        return 1;
    }
    waitFor([] { return false; }, 1000);

    ui::TaskRow* row = nullptr;
    for (ui::TaskSectionCard* card : today->taskCards()) {
        if (row == nullptr && !card->rows().isEmpty()) {
            row = card->rows().constFirst();
        }
    }
    if (row == nullptr) {
        std::fputs("tick_stall: no task to tick\n", stderr);
        return 1;
    }
    QLabel* ticked = today->statsGrid()->tiles().constFirst()->valueLabel();
    StallWatch watch;
    FrameSpy frames(*ticked, watch);
    // Ticks the first row `kTicks` times: the time to each tick's frame and the stall after it.
    const auto tickRow = [&](QList<double>& toFrame, QList<double>& stalls) {
        for (int i = 0; i < kTicks; ++i) {
            const int before = ticked->text().toInt();
            const bool ticking = !row->checkBox()->isChecked();
            frames.expect(QString::number(before + (ticking ? 1 : -1)));
            qint64 pressedAt = 0;
            stalls.append(watch.watch(
                [&] {
                    row->checkBox()->setFocus(Qt::TabFocusReason);
                    pressedAt = watch.elapsedNs();
                    QTest::keyClick(row->checkBox(), Qt::Key_Space);
                },
                kWatchMs));
            toFrame.append(frames.drawnAt() < 0 ? -1.0 : (frames.drawnAt() - pressedAt) / 1e6);
        }
    };
    QList<double> toFrame;
    QList<double> stalls;
    tickRow(toFrame, stalls);

    QList<double> tabStalls;
    for (int tab = 1; tab <= 6; ++tab) {
        tabStalls.append(watch.watch([home, tab] { home->selectTab(tab % 6); }, 800));
    }
    // Every tab's page now follows the state too (the routine list of the settings among them).
    watch.watch([home] { home->selectTab(0); }, 800);
    QList<double> toFrameAllTabs;
    QList<double> stallsAllTabs;
    tickRow(toFrameAllTabs, stallsAllTabs);
    std::printf(
        "{\"tasks\": %d, \"tick_to_frame_ms\": %s, \"tick_stall_ms\": %s, "
        "\"tab_stall_ms\": %s, \"tick_stall_all_tabs_ms\": %s}\n",
        taskCount, qPrintable(numbers(toFrame)), qPrintable(numbers(stalls)),
        qPrintable(numbers(tabStalls)), qPrintable(numbers(stallsAllTabs)));
    return 0;
}
