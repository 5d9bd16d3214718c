#pragma once

// The one entry the app finds in the print library by name, loaded only when a person prints.

#include <QtGlobal>

class QByteArray;
class QString;
class QWidget;

#if defined(MIRELO_PDF_PRINT_LIBRARY)
#define MIRELO_PDF_PRINT_EXPORT Q_DECL_EXPORT
#else
#define MIRELO_PDF_PRINT_EXPORT Q_DECL_IMPORT
#endif

namespace mirelo::print {

enum PrintOutcome : int { printed = 0, cancelled = 1, failed = 2 };

inline constexpr const char* kLibraryName = "mirelo_pdf_print";
inline constexpr const char* kEntryName = "mireloPrintPdf";

// Opens the system print dialog over `parent` (A4 by default, `documentName` as the job's name)
// and prints the exact pages of `pdf` on the paper chosen. Returns a PrintOutcome; never throws.
using PrintPdfEntry = int (*)(QWidget* parent, const QByteArray& pdf, const QString& documentName);

}  // namespace mirelo::print

extern "C" MIRELO_PDF_PRINT_EXPORT int mireloPrintPdf(QWidget* parent, const QByteArray& pdf,
                                                      const QString& documentName);
