#pragma once

#include "routine_shots.h"

// The Settings tab's tools card and the tools page over it, in every language, at 1280 × 720
// and 600 px wide, over an empty day and a retention-size document (with an SOS alert and a
// feeling chosen), each also at its whole length; then the save-or-print and share questions.
void renderToolsShots(const SaveShot& save);

// Qt's own save and print dialogs, opened by the export over the tools page, in every language.
void renderSystemDialogShots(const SaveShot& save);
