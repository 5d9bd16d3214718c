#include "ui/report/report_writer_loader.h"

#include "core/load_on_first_use.h"
#include "report/progress_report_writer.h"

// Programs built elsewhere look beside themselves and in the installation only.
#ifndef MIRELO_REPORT_WRITER_BUILD_DIR
#define MIRELO_REPORT_WRITER_BUILD_DIR ""
#endif

namespace mirelo::ui {

const report::ProgressReportWriter* progressReportWriter() {
    return core::loadPlugin<report::ProgressReportWriter>(
        QStringLiteral("mirelo_pdf_writer"), QStringLiteral(MIRELO_REPORT_WRITER_BUILD_DIR));
}

}  // namespace mirelo::ui
