#pragma once

#include "routine_shots.h"

// The Today screen in the home shell, in every language, at 1280 × 720 and 600 px wide, over an
// empty day, the default routine and a retention-size document; each also at its whole length.
void renderTodayShots(const SaveShot& save);
