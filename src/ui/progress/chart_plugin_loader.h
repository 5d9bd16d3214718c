#pragma once

namespace mirelo::ui {

class ChartFactory;

// The chart plug-in, loaded the first time a chart is shown and kept for the rest of the run;
// null when it cannot be found or loaded. It is looked for beside the program and, for a program
// run from the build folder, where the build put it.
ChartFactory* chartFactory();

}  // namespace mirelo::ui
