#pragma once

// The one entry the app finds in the print library by name, loaded only when a person prints.

#include <QString>
#include <QtGlobal>

class QByteArray;
class QWidget;

#if defined(MIRELO_PDF_PRINT_LIBRARY)
#define MIRELO_PDF_PRINT_EXPORT Q_DECL_EXPORT
#else
#define MIRELO_PDF_PRINT_EXPORT Q_DECL_IMPORT
#endif

namespace mirelo::print {

enum PrintOutcome : int { printed = 0, cancelled = 1, failed = 2 };

// Where the document went, or why it did not.
struct PrintReport {
    // The printer's name, or the file's path when the person printed to a file.
    QString destination;
    bool toFile = false;
    // The system's error number (errno) when a file could not be written; 0 otherwise.
    int systemError = 0;
    // What went wrong, in the system's words, for the log; never shown to the person.
    QString problem;
};

inline constexpr const char* kLibraryName = "mirelo_pdf_print";
inline constexpr const char* kEntryName = "mireloPrintPdf";

// Opens the system print dialog over `parent` (A4 by default, `documentName` as the job's name,
// `suggestedFile` as the file proposed for printing to a file) and hands `pdf` to the printer or
// file chosen. Returns a PrintOutcome and fills `report`; never throws.
using PrintPdfEntry = int (*)(QWidget* parent, const QByteArray& pdf, const QString& documentName,
                              const QString& suggestedFile, PrintReport* report);

}  // namespace mirelo::print

extern "C" MIRELO_PDF_PRINT_EXPORT int mireloPrintPdf(QWidget* parent, const QByteArray& pdf,
                                                      const QString& documentName,
                                                      const QString& suggestedFile,
                                                      mirelo::print::PrintReport* report);
