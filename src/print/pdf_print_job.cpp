/*
 * Picks one of three routes for a PDF after the dialog has filled in the printer: copy the bytes
 * to a file, submit them to a CUPS queue, or draw the pages. The destination is put in the report
 * before the work starts, so a failed job still says where it was headed. _drawPages() relies on
 * report.toFile having been set by then.
 */
#include "print/pdf_print_job.h"

#include <QPrinter>
#include <QSaveFile>
#include <cerrno>

#include "print/cups_pdf_queue.h"
#include "print/pdf_page_printer.h"
#include "print/print_job_options.h"

namespace mirelo::print {
namespace {

constexpr int kFileDotsPerInch = 300;

// A page range that leaves pages out cannot be honoured by copying the whole document.
bool choseSomePages(const QPrinter& printer, int pageCount) {
    // Example with 10 pages: 1 to 10 is the whole document and can be copied, while 1 to 4 or 3 to
    // 10 has to be drawn. An end of 0 sets no upper limit.
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() <= 0) {
        return false;
    }
    return printer.fromPage() > 1 || (printer.toPage() > 0 && printer.toPage() < pageCount);
}

}  // namespace

PdfPrintJob::PdfPrintJob(QByteArray pdf, QString documentName)
    : pdf_(std::move(pdf)), documentName_(std::move(documentName)) {}

int PdfPrintJob::send(QPrinter& printer, PrintReport& report) const {
    const QString file = printer.outputFileName();
    if (printer.outputFormat() == QPrinter::PdfFormat && !file.isEmpty()) {
        report.toFile = true;
        report.destination = file;
        if (choseSomePages(printer, PdfPagePrinter(pdf_).pageCount())) {
            return _drawPages(printer, report);
        }
        return _writeFile(file, report);
    }
    report.destination = printer.printerName();
    // Once a queue takes PDF, its answer is final: a failed submit is reported and the pages are
    // not drawn instead.
    if (CupsPdfQueue queue(printer.printerName()); queue.takesPdf()) {
        const QString problem = queue.submit(pdf_, documentName_, cupsJobOptions(printer));
        if (!problem.isEmpty()) {
            report.problem = problem;
            return failed;
        }
        return printed;
    }
    return _drawPages(printer, report);
}

int PdfPrintJob::_writeFile(const QString& path, PrintReport& report) const {
    QSaveFile out(path);
    // Cleared first, so that a value left by some earlier call is not reported as the cause of
    // this failure.
    errno = 0;
    bool written = out.open(QIODevice::WriteOnly) && out.write(pdf_) == pdf_.size();
    // Kept at once, since later calls may change errno.
    int systemError = errno;
    if (written) {
        errno = 0;
        // QSaveFile writes to a temporary file and puts it in place only here, so a failure before
        // this leaves an existing file as it was.
        written = out.commit();
        systemError = errno;
    }
    if (!written) {
        report.systemError = systemError;
        report.problem = out.errorString();
        return failed;
    }
    return printed;
}

int PdfPrintJob::_drawPages(QPrinter& printer, PrintReport& report) const {
    if (report.toFile) {
        // A file has no resolution of its own; this one is finer than the eye reads on paper.
        printer.setResolution(kFileDotsPerInch);
    }
    if (!PdfPagePrinter(pdf_).printOn(printer)) {
        report.problem = QStringLiteral("the printer did not take the pages");
        return failed;
    }
    return printed;
}

}  // namespace mirelo::print
