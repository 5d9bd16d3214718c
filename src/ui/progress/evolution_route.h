#pragma once

#include <QObject>

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class EvolutionPage;

// Feeds the progress page from the state: the check-ins and the day records, in the state's
// language and up to now, built again after each change of the state (once per turn of the
// event loop, however many changes it brought).
class EvolutionRoute : public QObject {
    Q_OBJECT

  public:
    // Belongs to `page`.
    EvolutionRoute(core::AppState& state, EvolutionPage& page);

    void rebuild();

  private:
    void scheduleRebuild();

    core::AppState& state_;
    EvolutionPage& page_;
    bool pending_ = false;
};

}  // namespace mirelo::ui
