#include "print/pdf_print_entry.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QtDebug>
#include <exception>

#include "print/pdf_page_printer.h"

int mireloPrintPdf(QWidget* parent, const QByteArray& pdf, const QString& documentName) {
    using namespace mirelo::print;
    try {
        const PdfPagePrinter pages(pdf);
        if (pages.pageCount() == 0) {
            qWarning("Printing stopped: %s", qPrintable(pages.problem()));
            return failed;
        }
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setDocName(documentName);
        QPrintDialog dialog(&printer, parent);
        dialog.setMinMax(1, pages.pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() != QDialog::Accepted) {
            return cancelled;
        }
        return pages.printOn(printer) ? printed : failed;
    } catch (const std::exception& error) {
        qWarning("Printing stopped: %s", error.what());
    } catch (...) {
        qWarning("Printing stopped");
    }
    return failed;
}
