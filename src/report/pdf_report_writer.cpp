/*
 * Hands each report to a PdfExportService made for that call from the font directory.
 */
#include "report/pdf_report_writer.h"

#include "report/pdf_export_service.h"

namespace mirelo::report {

QByteArray PdfReportWriter::write(const PdfProgressReport& report, const QString& fontDir) const {
    return PdfExportService(fontDir).buildProgressReport(report);
}

}  // namespace mirelo::report
