#pragma once

#include "routine_shots.h"

// The three screens software centres show (packaging/screenshots/): Today, the check-in and the
// progress of the week, in English at the window's own size, over two weeks of sample use.
void renderStoreShots(const SaveShot& save);
