// The document, its pages and what repeats on every page.
#include "report/pdf_export_service.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <QTimeZone>
#include <memory>
#include <optional>

#include "report/pdf_box.h"
#include "report/pdf_export_error.h"
#include "report/pdf_fonts.h"
#include "report/pdf_layout_kit.h"
#include "report/pdf_page_flow.h"

namespace mirelo::report {
namespace {

// Lengths are in PDF points, 72 to the inch, so 210 mm by 297 mm becomes 595.28 by 841.89.
constexpr double kPageWidth = 595.28;
constexpr double kPageHeight = 841.89;
constexpr double kMarginLeft = 38;
constexpr double kMarginTop = 38;
constexpr double kMarginRight = 38;
constexpr double kMarginBottom = 42;
constexpr double kRuleWidth = 0.8;
// Keeps the last body line off the footer's rule.
constexpr double kSpaceAboveFooter = 12;

const QString kFooterNotice = QStringLiteral(
    u"Este documento é um apoio à organização pessoal e não substitui acompanhamento clínico, "
    u"médico ou psicológico.");

// Pads with a zero, so 7 becomes "07"; a longer number is not cut.
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

void paintRule(cairo_t* cr, double y, double width, const PdfColor& color) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, color.red, color.green, color.blue);
    cairo_set_line_width(cr, kRuleWidth);
    // Cairo centres a stroke on its path. Moving the path down by half the line width makes the
    // rule fill exactly y to y + kRuleWidth, which is the height the callers reserve.
    cairo_move_to(cr, 0, y + kRuleWidth / 2);
    cairo_line_to(cr, width, y + kRuleWidth / 2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Cairo hands over the file in chunks, so each one is appended. The QByteArray behind `closure`
// has to outlive the surface that writes to it.
cairo_status_t appendToBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<QByteArray*>(closure)->append(reinterpret_cast<const char*>(data),
                                              static_cast<qsizetype>(length));
    return CAIRO_STATUS_SUCCESS;
}

void throwOnFailure(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw PdfExportError(QStringLiteral("The PDF could not be written: %1")
                                 .arg(QString::fromUtf8(cairo_status_to_string(status))));
    }
}

void setInfo(cairo_surface_t* surface, cairo_pdf_metadata_t field, const QString& value) {
    cairo_pdf_surface_set_metadata(surface, field, value.toUtf8().constData());
}

// Shows the slice of a block that belongs on this page. With offset 300, visible height 200 and y
// 38, the origin moves to -262, so the block's point 300 lands at 38 and the clip hides what lies
// outside 38 to 238.
void paintPlacement(cairo_t* cr, const PdfPageFlow::Placement& placement) {
    cairo_save(cr);
    if (!placement.whole) {
        // Set before the translation, because placement.y is a page coordinate. The clip spans the
        // full page width, so it cuts only above and below the slice.
        cairo_rectangle(cr, 0, placement.y, kPageWidth, placement.visibleHeight);
        cairo_clip(cr);
    }
    cairo_translate(cr, kMarginLeft, placement.y - placement.offset);
    placement.block->paint(cr, {placement.offset, placement.offset + placement.visibleHeight});
    cairo_restore(cr);
}

void paintAt(cairo_t* cr, const PdfBlock& block, double y) {
    cairo_save(cr);
    cairo_translate(cr, kMarginLeft, y);
    block.paint(cr, {});
    cairo_restore(cr);
}

}  // namespace

PdfExportService::PdfExportService(QString fontDir, QStringList fallbackFolders)
    : fontDir_(std::move(fontDir)), fallbackFolders_(std::move(fallbackFolders)) {}

// Members are destroyed in reverse order: the flow and its blocks go first, then the kit, then the
// context the kit points to, and the fonts last. Keep the fonts declared before what is shaped
// with them.
struct PdfLaidOutReport {
    PdfLaidOutReport(const QString& fontDir, const QStringList& fallbackFolders)
        : fonts(fontDir, fallbackFolders) {}

    PdfFonts fonts;
    // Owns the reference that createContext() returns; the kit only borrows the pointer.
    std::unique_ptr<PangoContext, decltype(&g_object_unref)> context{nullptr, g_object_unref};
    // Optional because it needs the context, which is created only after the fonts have covered
    // the report's texts. The flow below waits in the same way for the header and footer heights.
    std::optional<PdfLayoutKit> kit;
    PdfBlock pageHeader;
    double footerTop = 0;
    std::optional<PdfPageFlow> flow;
};

// Defined here, where the struct is complete; the header only declares it, so code that includes
// the header can hold the pointer without knowing the type.
void PdfLaidOutReportDeleter::operator()(PdfLaidOutReport* report) const {
    delete report;
}

// The temporary layout lives until the end of the full expression, so it outlasts the writing.
QByteArray PdfExportService::buildProgressReport(const PdfProgressReport& report) const {
    return writeProgressReport(*layOutProgressReport(report));
}

PdfLaidOutReportPtr PdfExportService::layOutProgressReport(const PdfProgressReport& report) const {
    PdfLaidOutReportPtr laidOut(new PdfLaidOutReport(fontDir_, fallbackFolders_));
    // Has to come before createContext(), which fixes the context's family list from the faces
    // loaded so far.
    _coverReportTexts(laidOut->fonts, report);
    laidOut->context.reset(laidOut->fonts.createContext());
    const PdfLayoutKit& kit = laidOut->kit.emplace(
        PdfLayoutKit{laidOut->context.get(), PdfColors(), kPageWidth - kMarginLeft - kMarginRight});

    laidOut->pageHeader = _buildPageHeader(kit);
    // Measured with a wide page number; every page's footer is at most this tall.
    laidOut->footerTop = kPageHeight - kMarginBottom - _buildPageFooter(kit, 888, 888).height;
    // The first page starts at the top margin, as it carries no page header; later pages start
    // below the header. The body ends kSpaceAboveFooter above the footer on both.
    PdfPageFlow& flow = laidOut->flow.emplace(kMarginTop, kMarginTop + laidOut->pageHeader.height,
                                              laidOut->footerTop - kSpaceAboveFooter);
    _buildReportHeader(kit, report, flow);
    flow.addSpace(22);
    _buildRoutineSection(kit, report, flow);
    flow.addSpace(22);
    _buildCheckInSection(kit, report, flow);
    flow.addSpace(22);
    _buildWeeklySummary(kit, report, flow);
    flow.addSpace(18);
    _buildPrivacyNotice(kit, flow);
    return laidOut;
}

// Replays the placements onto a cairo PDF surface that streams into `bytes`. The layout already
// holds the page breaks; only the footers are shaped here, with the final page count.
QByteArray PdfExportService::writeProgressReport(const PdfLaidOutReport& laidOut) {
    const PdfPageFlow& flow = *laidOut.flow;
    QByteArray bytes;
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendToBytes, &bytes, kPageWidth, kPageHeight);
    // Releases the surface when a check below throws. It is declared after `bytes`, so it is
    // destroyed first and anything cairo still writes then has a live target.
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surfaceOwner(
        surface, cairo_surface_destroy);
    // Cairo reports a failed creation through the surface's status, not through a null pointer.
    throwOnFailure(cairo_surface_status(surface));
    setInfo(surface, CAIRO_PDF_METADATA_TITLE,
            QStringLiteral("Resumo de progresso - Mirelo by Orvane"));
    setInfo(surface, CAIRO_PDF_METADATA_AUTHOR, QStringLiteral("Orvane"));
    setInfo(surface, CAIRO_PDF_METADATA_SUBJECT,
            QStringLiteral("Resumo local de rotina e bem-estar"));
    const QDateTime created = QDateTime::currentDateTime();
    // A local time prints in ISO form without its offset. Converting it to an explicit offset
    // keeps the same clock time and adds a suffix such as -03:00.
    setInfo(surface, CAIRO_PDF_METADATA_CREATE_DATE,
            created.toOffsetFromUtc(created.offsetFromUtc()).toString(Qt::ISODate));

    cairo_t* cr = cairo_create(surface);
    // Declared after the surface owner, so the drawing context is released before the surface.
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> crOwner(cr, cairo_destroy);
    const int pageCount = flow.pageCount();
    // One iterator serves all the pages, because the flow appends placements in page order. Each
    // page takes the run that carries its number and leaves the iterator at the next page's first
    // placement.
    auto placement = flow.placements().cbegin();
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0) {
            paintAt(cr, laidOut.pageHeader, kMarginTop);
        }
        for (; placement != flow.placements().cend() && placement->page == page; ++placement) {
            paintPlacement(cr, *placement);
        }
        // `page` counts from 0 and the printed number from 1. The footer is built per page because
        // its text differs, and this uses the kit's context, which must still be alive.
        paintAt(cr, _buildPageFooter(*laidOut.kit, page + 1, pageCount), laidOut.footerTop);
        // Ends the page; what is drawn next goes onto a new one.
        cairo_show_page(cr);
    }
    // An error stays in the cairo context once it occurs, so one check after the loop covers the
    // drawing of all the pages.
    throwOnFailure(cairo_status(cr));
    // Writes out the rest of the file. `bytes` is complete only after this call, hence the second
    // look at the surface's status.
    cairo_surface_finish(surface);
    throwOnFailure(cairo_surface_status(surface));
    return bytes;
}

void PdfExportService::_coverReportTexts(PdfFonts& fonts, const PdfProgressReport& report) {
    fonts.cover(report.userName, true);
    fonts.cover(report.profileLine, false);
    for (const PdfRoutineItem& item : report.routineItems) {
        // Joined strings share one cover() call and so one CJK choice: Hangul in the title also
        // selects the Korean face for ideographs in the section label.
        fonts.cover(item.time + item.title + item.sectionLabel, false);
    }
    for (const PdfCheckInItem& item : report.checkIns) {
        fonts.cover(item.moodLabel, true);
        fonts.cover(item.energyLabel + item.stressLabel + item.sleepLabel + item.note, false);
    }
    fonts.cover(report.summaryText + report.suggestedFocus, false);
}

// Height adds up as brand text, 10 points of gap, the rule and 12 points before the body. The
// lambda keeps its own copies, since it runs long after this function has returned.
PdfBlock PdfExportService::_buildPageHeader(const PdfLayoutKit& kit) {
    const PdfText brand = kit.text(QStringLiteral("Mirelo by Orvane"),
                                   {.size = 10, .bold = true, .color = kit.colors.primary}, 0);
    const double ruleTop = brand.height() + 10;
    return {
        .height = ruleTop + kRuleWidth + 12,
        .paint =
            [brand, ruleTop, width = kit.bodyWidth, color = kit.colors.border](cairo_t* cr,
                                                                               const PdfSpan&) {
                brand.paint(cr, 0, 0);
                paintRule(cr, ruleTop, width, color);
            },
    };
}

PdfBlock PdfExportService::_buildPageFooter(const PdfLayoutKit& kit, int pageNumber,
                                            int pageCount) {
    const PdfTextStyle style{.size = 8, .color = kit.colors.muted};
    const PdfText number =
        kit.text(QStringLiteral("%1/%2").arg(pageNumber).arg(pageCount), style, 0);
    // The number is measured first and the notice wraps in what is left, less a 12-point gap, so
    // the two cannot overlap.
    const PdfText notice = kit.text(kFooterNotice, style, kit.bodyWidth - 12 - number.width());
    const double rowTop = kRuleWidth + 8;
    const double rowHeight = std::max(notice.height(), number.height());
    return {
        .height = rowTop + rowHeight,
        .paint =
            [=, width = kit.bodyWidth, color = kit.colors.border](cairo_t* cr, const PdfSpan&) {
                paintRule(cr, 0, width, color);
                // Both texts are aligned to the bottom of the row: beside a notice 20 high, a
                // number 10 high starts 10 points lower.
                notice.paint(cr, 0, rowTop + rowHeight - notice.height());
                number.paint(cr, width - number.width(), rowTop + rowHeight - number.height());
            },
    };
}

// Day first, with day and month padded: 5 March 2024 gives 05/03/2024.
QString PdfExportService::_formatDate(const QDateTime& date) {
    const QDate day = date.date();
    return twoDigits(day.day()) + QLatin1Char('/') + twoDigits(day.month()) + QLatin1Char('/') +
           QString::number(day.year());
}

// Uses the clock time the value carries, without converting time zones; 9:07 in the morning prints
// as 09:07 after the date.
QString PdfExportService::_formatDateTime(const QDateTime& date) {
    const QTime time = date.time();
    return _formatDate(date) + QStringLiteral(u" às ") + twoDigits(time.hour()) + QLatin1Char(':') +
           twoDigits(time.minute());
}

}  // namespace mirelo::report
