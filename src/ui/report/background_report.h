#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>

#include "report/pdf_progress_report.h"

namespace mirelo::ui {

// Writes the report's PDF on a worker thread, so a long document never stalls the window, and
// resumes on the calling thread with the bytes, or the writer's failure rethrown.
QCoro::Task<QByteArray> buildProgressReportInBackground(report::PdfProgressReport report,
                                                        QString fontDir);

}  // namespace mirelo::ui
