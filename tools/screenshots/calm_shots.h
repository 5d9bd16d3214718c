#pragma once

#include "routine_shots.h"

// The calm tab with an urgent and a nested feeling for two profiles, and an exercise sheet, over
// the home shell of `root`.
void shootCalmScreens(mirelo::ui::AppRoot& root, mirelo::ui::MireloHome& home,
                      const SaveShot& save);

// The same for every language at both sizes, over a fresh start; named <screen>-<language>-<width>.
void renderCalmShots(const SaveShot& save);
