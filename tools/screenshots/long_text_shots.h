#pragma once

#include "routine_shots.h"

// Today, Check-in, Settings and progress over the worst texts a person writes, in every language
// at the window's width and narrow.
void renderLongTextShots(const SaveShot& save);
