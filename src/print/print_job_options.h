#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

class QPrinter;

namespace mirelo::print {

using JobOptions = QList<QPair<QByteArray, QByteArray>>;

// The choices of the print dialog as the print service's job options (IPP names and values):
// copies, collation, page range, sides, colour, paper and what the dialog's advanced settings
// hold. Only what the person changed from the printer's own defaults is named.
JobOptions cupsJobOptions(QPrinter& printer);

}  // namespace mirelo::print
