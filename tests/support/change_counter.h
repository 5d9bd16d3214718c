#pragma once

#include <QSignalSpy>

#include "core/app_state.h"

namespace mirelo::test {

// Counts the change notices a state sends from now on.
class ChangeCounter {
  public:
    explicit ChangeCounter(const core::AppState& state)
        : notices(&state, &core::AppState::changed) {}

    int count() const { return static_cast<int>(notices.count()); }
    void clear() { notices.clear(); }

  private:
    QSignalSpy notices;
};

}  // namespace mirelo::test
