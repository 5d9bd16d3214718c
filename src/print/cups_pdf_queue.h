#pragma once

#include <QByteArray>
#include <QString>

#include "print/print_job_options.h"

namespace mirelo::print {

// A print queue of the system's print service (CUPS), when it takes PDF documents as they are.
// Where there is no such service (Windows), no queue takes PDF.
class CupsPdfQueue {
  public:
    explicit CupsPdfQueue(QString printerName);

    // True when the queue exists and accepts application/pdf.
    bool takesPdf() const;

    // Sends the document as one job named `title`; empty when the service accepted it, else
    // what the service said.
    QString submit(const QByteArray& pdf, const QString& title, const JobOptions& options) const;

  private:
    QString printerName_;
};

}  // namespace mirelo::print
