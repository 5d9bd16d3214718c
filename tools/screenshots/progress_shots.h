#pragma once

#include "routine_shots.h"

// The progress page over an empty document, over 1, 3 and 14 days of data and over a
// retention-size document, in the four languages, at 1280 × 720 and 600 px wide;
// each also at its whole length, and the fuller ones over the longer periods too.
void renderProgressShots(const SaveShot& save);
