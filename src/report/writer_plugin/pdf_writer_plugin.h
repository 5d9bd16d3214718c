#pragma once

#include <QObject>

#include "report/pdf_report_writer.h"

namespace mirelo::report {

// The PDF writer as a plug-in: the app loads it, and cairo, Pango and fontconfig with it, on the
// first report.
class PdfWriterPlugin final : public QObject, public PdfReportWriter {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MIRELO_REPORT_WRITER_IID)
    Q_INTERFACES(mirelo::report::ProgressReportWriter)
};

}  // namespace mirelo::report
