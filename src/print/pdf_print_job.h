#pragma once

#include <QByteArray>
#include <QString>

#include "print/pdf_print_entry.h"

class QPrinter;

namespace mirelo::print {

// Hands a finished PDF to what the print dialog chose. A file gets the document's own bytes; a
// print service that takes PDF gets the document itself with the copies and options chosen;
// only a printer that takes nothing else gets the pages drawn at its own resolution.
class PdfPrintJob {
  public:
    PdfPrintJob(QByteArray pdf, QString documentName);

    // A PrintOutcome: printed or failed, with where it went or why not in `report`.
    int send(QPrinter& printer, PrintReport& report) const;

  private:
    int _writeFile(const QString& path, PrintReport& report) const;
    int _drawPages(QPrinter& printer, PrintReport& report) const;

    QByteArray pdf_;
    QString documentName_;
};

}  // namespace mirelo::print
