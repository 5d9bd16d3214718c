#pragma once

namespace mirelo::report {
class ProgressReportWriter;
}

namespace mirelo::ui {

// The PDF writer plug-in, loaded the first time a report is made and kept for the rest of the
// run; null when it cannot be found or loaded. It is looked for beside the program and, for a
// program run from the build folder, where the build put it.
const report::ProgressReportWriter* progressReportWriter();

}  // namespace mirelo::ui
