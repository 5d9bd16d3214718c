/*
 * Passes the state's records to the page once at construction and again after its changes, which
 * are collected by a zero-delay timer.
 */
#include "ui/progress/evolution_route.h"

#include <QTimer>

#include "core/app_state.h"
#include "core/evolution_records.h"
#include "ui/progress/evolution_page.h"

namespace mirelo::ui {

EvolutionRoute::EvolutionRoute(core::AppState& state, EvolutionPage& page)
    : QObject(&page), state_(state), page_(page) {
    connect(&state_, &core::AppState::changed, this, &EvolutionRoute::scheduleRebuild);
    rebuild();
}

void EvolutionRoute::scheduleRebuild() {
    if (pending_) {
        return;
    }
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a change that arrives during it schedules another one.
        pending_ = false;
        rebuild();
    });
}

void EvolutionRoute::rebuild() {
    // Read once, so the day records and the page's periods end at the same moment.
    const QDateTime now = state_.now();
    page_.setRecords(core::evolutionCheckInsOf(state_), core::routineProgressOf(state_, now), now);
}

}  // namespace mirelo::ui
