#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

#include "report/pdf_block.h"
#include "report/pdf_fallback_faces.h"
#include "report/pdf_progress_report.h"

namespace mirelo::report {

class PdfFonts;
class PdfPageFlow;
struct PdfLayoutKit;
// The report shaped and placed on its pages, with the fonts it was shaped with.
struct PdfLaidOutReport;
struct PdfLaidOutReportDeleter {
    void operator()(PdfLaidOutReport* report) const;
};
using PdfLaidOutReportPtr = std::unique_ptr<PdfLaidOutReport, PdfLaidOutReportDeleter>;

// Writes the progress report as an A4 PDF with subsets of the two Roboto faces, and of the
// fallback faces for the scripts Roboto lacks that the report's values use. Fixed Portuguese
// texts; the values inside the report are already in the interface language.
class PdfExportService {
  public:
    // `fontDir` holds Roboto-Regular.ttf and Roboto-Bold.ttf; the fallback faces are looked for
    // in `fallbackFolders`.
    explicit PdfExportService(QString fontDir,
                              QStringList fallbackFolders = PdfFallbackFaces::defaultFolders());

    // The whole file. Throws PdfExportError when a font cannot be loaded or the writer fails.
    QByteArray buildProgressReport(const PdfProgressReport& report) const;
    // The two halves of that: shaping and placing every text, then drawing it with cairo.
    PdfLaidOutReportPtr layOutProgressReport(const PdfProgressReport& report) const;
    static QByteArray writeProgressReport(const PdfLaidOutReport& laidOut);

  private:
    // Loads the faces that the person's own texts need, in the weight each is printed in.
    static void _coverReportTexts(PdfFonts& fonts, const PdfProgressReport& report);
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
    QStringList fallbackFolders_;
};

}  // namespace mirelo::report
