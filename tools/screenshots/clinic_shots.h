#pragma once

#include "routine_shots.h"

// The clinic tab in every language, at 1280 × 720 and 600 px wide: not linked (empty, then
// filled in with the consent ticked) and linked over a retention-size document.
void renderClinicShots(const SaveShot& save);
