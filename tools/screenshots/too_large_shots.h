#pragma once

#include "routine_shots.h"

// The welcome over saved data too large to open, with the notice that it was left as it is, in
// Portuguese and English at the widest and the narrowest width.
void renderTooLargeShots(const SaveShot& save);
