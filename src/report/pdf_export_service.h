#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include "report/pdf_block.h"
#include "report/pdf_progress_report.h"

namespace mirelo::report {

class PdfPageFlow;
struct PdfLayoutKit;

// Writes the progress report as an A4 PDF, with the two Roboto faces embedded. Fixed Portuguese
// texts; the values inside the report are already in the interface language.
class PdfExportService {
  public:
    // `fontDir` holds Roboto-Regular.ttf and Roboto-Bold.ttf.
    explicit PdfExportService(QString fontDir);

    // The whole file. Throws PdfExportError when a font cannot be loaded or the writer fails.
    QByteArray buildProgressReport(const PdfProgressReport& report) const;

  private:
    static void _buildReportHeader(const PdfLayoutKit& kit, const PdfProgressReport& report,
                                   PdfPageFlow& flow);
    static void _buildRoutineSection(const PdfLayoutKit& kit, const PdfProgressReport& report,
                                     PdfPageFlow& flow);
    static void _buildCheckInSection(const PdfLayoutKit& kit, const PdfProgressReport& report,
                                     PdfPageFlow& flow);
    static void _buildWeeklySummary(const PdfLayoutKit& kit, const PdfProgressReport& report,
                                    PdfPageFlow& flow);
    static void _buildPrivacyNotice(const PdfLayoutKit& kit, PdfPageFlow& flow);
    // On every page from the second on, above the body.
    static PdfBlock _buildPageHeader(const PdfLayoutKit& kit);
    // On every page, at the bottom of the margin box.
    static PdfBlock _buildPageFooter(const PdfLayoutKit& kit, int pageNumber, int pageCount);

    static PdfBlock _sectionTitle(const PdfLayoutKit& kit, const QString& title);
    static PdfBlock _metricBoxes(const PdfLayoutKit& kit, const PdfProgressReport& report);
    static PdfBlock _emptyText(const PdfLayoutKit& kit, const QString& text);
    static QString _formatDate(const QDateTime& date);
    static QString _formatDateTime(const QDateTime& date);

    QString fontDir_;
};

}  // namespace mirelo::report
