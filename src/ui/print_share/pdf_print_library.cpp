#include "ui/print_share/pdf_print_library.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <stdexcept>

#include "print/pdf_print_entry.h"

namespace mirelo::ui {
namespace {

// Installed, it lies beside the program; in the build tree, beside the app library.
QStringList libraryFolders() {
    QStringList folders{QCoreApplication::applicationDirPath()};
#ifdef MIRELO_PRINT_LIBRARY_DIR
    folders.append(QStringLiteral(MIRELO_PRINT_LIBRARY_DIR));
#endif
    return folders;
}

print::PrintPdfEntry loadEntry() {
    QString problems;
    for (const QString& folder : libraryFolders()) {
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

int printWithPrintLibrary(QWidget* parent, const QByteArray& pdf, const QString& documentName) {
    // Loading again after the first time only finds the library already there.
    return loadEntry()(parent, pdf, documentName);
}

}  // namespace mirelo::ui
