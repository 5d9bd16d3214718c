#pragma once

#include <QByteArray>
#include <QString>
#include <QtPlugin>

#include "report/pdf_progress_report.h"

namespace mirelo::report {

// Writes the report's PDF. The writer carries cairo, Pango and fontconfig: the app reaches it
// through a plug-in loaded with the first report, so those libraries stay out of its start.
class ProgressReportWriter {
  public:
    virtual ~ProgressReportWriter() = default;
    // The whole file, with the Roboto faces of `fontDir`. Throws PdfExportError when a font
    // cannot be loaded or the writer fails.
    virtual QByteArray write(const PdfProgressReport& report, const QString& fontDir) const = 0;
};

}  // namespace mirelo::report

#define MIRELO_REPORT_WRITER_IID "org.orvane.mirelo.ProgressReportWriter/1.0"
Q_DECLARE_INTERFACE(mirelo::report::ProgressReportWriter, MIRELO_REPORT_WRITER_IID)
