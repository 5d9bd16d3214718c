#pragma once

#include "report/progress_report_writer.h"

namespace mirelo::report {

// The report written by PdfExportService.
class PdfReportWriter : public ProgressReportWriter {
  public:
    QByteArray write(const PdfProgressReport& report, const QString& fontDir) const override;
};

}  // namespace mirelo::report
