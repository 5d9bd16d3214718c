#pragma once

#include "routine_shots.h"

// The Settings tab over an empty day and a retention-size document, linked to the clinic and
// not, at 1280 × 720 and 600 px wide, each also at its whole length; the restore question too.
void renderSettingsShots(const SaveShot& save);
