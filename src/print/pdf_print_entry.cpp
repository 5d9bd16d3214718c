/*
 * Runs one print from start to end: checks that the PDF can be read, prepares a printer with
 * defaults, shows the system dialog and passes the result to PdfPrintJob. An unreadable document
 * fails before any dialog appears. Problems are stored in the report and logged, while a cancelled
 * dialog does neither.
 */
#include "print/pdf_print_entry.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QtDebug>
#include <exception>

#include "print/pdf_page_printer.h"
#include "print/pdf_print_job.h"

int mireloPrintPdf(QWidget* parent, const QByteArray& pdf, const QString& documentName,
                   const QString& suggestedFile, mirelo::print::PrintReport* report) {
    using namespace mirelo::print;
    // Stands in when the caller passes no report, so the code below can write to `into` without
    // checking.
    PrintReport ignored;
    PrintReport& into = report != nullptr ? *report : ignored;
    // The function has C linkage and is found by name, so exceptions are turned into a result here
    // instead of crossing the library boundary.
    try {
        const PdfPagePrinter pages(pdf);
        if (pages.pageCount() == 0) {
            into.problem = pages.problem();
            qWarning("Printing stopped: %s", qPrintable(into.problem));
            return failed;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setDocName(documentName);
        if (!suggestedFile.isEmpty()) {
            // Proposed when the person picks printing to a file; a printer stays the first
            // choice where there is one.
            printer.setOutputFileName(suggestedFile);
            printer.setOutputFormat(QPrinter::NativeFormat);
        }
        QPrintDialog dialog(&printer, parent);
        dialog.setObjectName(QStringLiteral("systemPrintDialog"));
        // Page numbers in the dialog count from 1, so a 7-page document offers 1 to 7.
        dialog.setMinMax(1, pages.pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted) {
            return cancelled;
        }
        const int outcome = PdfPrintJob(pdf, documentName).send(printer, into);
        if (outcome == failed) {
            qWarning("Printing stopped: %s", qPrintable(into.problem));
        }
        return outcome;
    } catch (const std::exception& error) {
        into.problem = QString::fromLocal8Bit(error.what());
        qWarning("Printing stopped: %s", error.what());
    } catch (...) {
        qWarning("Printing stopped");
    }
    // Reached only from the two handlers above; the normal paths have returned by then.
    return failed;
}
