#pragma once

#include "routine_shots.h"

// The check-in tab of `home`: as the app starts, then with a half-filled form over a year of
// check-ins (the most retention keeps), each also at its whole length.
void shootCheckIn(mirelo::ui::AppRoot& root, mirelo::ui::MireloHome& home, const SaveShot& save);
