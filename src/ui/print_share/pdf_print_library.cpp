#include "ui/print_share/pdf_print_library.h"

#include <QDir>
#include <QLibrary>
#include <stdexcept>

#include "core/load_on_first_use.h"
#include "print/pdf_print_entry.h"

namespace mirelo::ui {
namespace {

print::PrintPdfEntry loadEntry() {
    QString problems;
#ifdef MIRELO_PRINT_LIBRARY_DIR
    const QStringList folders =
        core::loadOnFirstUseFolders(QStringLiteral(MIRELO_PRINT_LIBRARY_DIR));
#else
    const QStringList folders = core::loadOnFirstUseFolders(QString());
#endif
    for (const QString& folder : folders) {
        QLibrary library(QDir(folder).filePath(QLatin1String(print::kLibraryName)));
        auto entry = reinterpret_cast<print::PrintPdfEntry>(library.resolve(print::kEntryName));
        if (entry != nullptr) {
            // A QLibrary going out of scope leaves the library loaded, for the rest of the run.
            return entry;
        }
        problems += library.errorString() + QLatin1Char(';');
    }
    throw std::runtime_error("the print library could not be loaded: " + problems.toStdString());
}

}  // namespace

int printWithPrintLibrary(QWidget* parent, const QByteArray& pdf, const QString& documentName,
                          const QString& suggestedFile, print::PrintReport& report) {
    // Loading again after the first time only finds the library already there.
    return loadEntry()(parent, pdf, documentName, suggestedFile, &report);
}

}  // namespace mirelo::ui
