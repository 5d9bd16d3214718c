#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

namespace mirelo::print {
struct PrintReport;
}  // namespace mirelo::print

namespace mirelo::ui {

// Prints through the print library, loaded on the first print from beside the program or the
// app library. Returns a print::PrintOutcome and fills `report`; throws when the library cannot
// be loaded.
int printWithPrintLibrary(QWidget* parent, const QByteArray& pdf, const QString& documentName,
                          const QString& suggestedFile, print::PrintReport& report);

}  // namespace mirelo::ui
