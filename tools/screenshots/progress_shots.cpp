/*
 * Pictures the progress page over documents that hold more and more data, from an empty day to a
 * retention-size one. Each document, language and size gets a new app; in it the page is opened, a
 * range chip is clicked for every wanted period, and the result is saved at window size and at
 * full length. The sparse documents are shot for the last seven days only, the fuller ones for
 * three periods.
 */
#include "progress_shots.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/session_preferences_store.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/app/app_root.h"
#include "ui/progress/evolution_page.h"
#include "ui/progress/evolution_screen.h"
#include "ui/progress/range_filter_bar.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/page_stack.h"

namespace {

using mirelo::core::EvolutionRange;

using shot_setup::FixedClock;
using shot_setup::kSizes;
using shot_setup::settle;
using shot_setup::Size;

// The page's whole length as if the window were tall enough, then back.
void saveWhole(const SaveShot& save, mirelo::ui::AppRoot& root, mirelo::ui::EvolutionPage& page,
               const QString& name) {
    const QSize before = root.size();
    // The part of the window outside the viewport stays the same when the window grows, so it can
    // be measured once and added to the page's height: 120 around a 1500 px page makes 1620.
    const int chrome = root.height() - page.viewport()->height();
    const int tall = page.widget()->heightForWidth(page.viewport()->width());
    root.resize(before.width(), qMax(before.height(), tall + chrome));
    settle();
    save(root, name);
    // Back to the old size, so that the next range is saved at the window's own size again.
    root.resize(before);
    settle();
}

void shoot(const SaveShot& save, const QString& document, const QString& name, Size size,
           const QList<EvolutionRange>& ranges) {
    shot_setup::SampleApp app(document, size);
    mirelo::ui::AppRoot& root = app.root();
    mirelo::core::startDetached(mirelo::ui::openEvolutionScreen(&root, root.scope()), "evolution");
    settle();
    mirelo::ui::PageStack* stack = mirelo::ui::PageStack::of(&root);
    mirelo::ui::FullPage* full = stack != nullptr ? stack->top() : nullptr;
    // Each step passes a null on, so a missing stack, an empty one or another kind of page all end
    // in the one check below.
    auto* page = full != nullptr ? qobject_cast<mirelo::ui::EvolutionPage*>(full->body()) : nullptr;
    if (page == nullptr) {
        return;
    }
    for (EvolutionRange range : ranges) {
        page->rangeBar()->chip(range)->click();
        // The charts animate to the new data.
        QTest::qWait(300);
        // The seven-day picture keeps the plain name. Others add the enum's number, so reordering
        // EvolutionRange would change the file names.
        const QString shot = range == EvolutionRange::last7Days
                                 ? name
                                 : name + QStringLiteral("-range%1").arg(static_cast<int>(range));
        save(root, shot);
        saveWhole(save, root, *page, shot + QStringLiteral("-long"));
    }
    full->backButton()->click();
    settle();
}

}  // namespace

void renderProgressShots(const SaveShot& save) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(FixedClock().nowMicros() / 1000);
    const QList<EvolutionRange> week = {EvolutionRange::last7Days};
    const QList<EvolutionRange> all = {EvolutionRange::last7Days, EvolutionRange::last30Days,
                                       EvolutionRange::currentMonth};
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        const struct {
            QString kind;
            QString document;
            QList<EvolutionRange> ranges;
        } documents[] = {
            {QStringLiteral("empty"), sample_documents::emptyDay(language), week},
            {QStringLiteral("1day"), sample_documents::recentDays(language, now, 1, 1), week},
            {QStringLiteral("3days"), sample_documents::recentDays(language, now, 3, 3), week},
            {QStringLiteral("14days"), sample_documents::recentDays(language, now, 14, 14), all},
            {QStringLiteral("full"), sample_documents::retentionSize(language, now), all},
        };
        // A document shot for the week gives two pictures per size, window and long; one with all
        // three ranges gives six.
        for (const auto& [kind, document, ranges] : documents) {
            for (const Size& size : kSizes) {
                shoot(save, document,
                      QStringLiteral("progress-%1-%2-%3").arg(kind, language).arg(size.width), size,
                      ranges);
            }
        }
    }
}
