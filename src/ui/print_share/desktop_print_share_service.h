#pragma once

#include <QString>
#include <functional>

#include "ui/print_share/print_share_service.h"
#include "ui/print_share/private_share_folder.h"

class QUrl;

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core
namespace mirelo::print {
struct PrintReport;
}  // namespace mirelo::print

namespace mirelo::ui {

// Save, print and share on the desktop. "Save or print" asks which: saving writes the exact
// bytes where the person picks (the file dialog opens in the folder last saved to, kept in the
// app's settings, else in their documents folder); printing opens the system print dialog.
// Sharing writes the file into a folder of this run that only this user can read, opens it with
// the desktop's PDF viewer and offers to copy it for mail or chat; when nothing could open it,
// it says so and offers to save it instead. That folder and its files go with the service, since
// they hold health data.
class DesktopPrintShareService final : public PrintShareService {
  public:
    // What the service asks of the desktop; tests replace the parts that would leave the test.
    struct Desktop {
        QString documentsFolder;
        // Where the private folder for shared files is made; empty: the system's temporary folder.
        QString temporaryFolder;
        // Opens a file with the desktop's default application; false when none could.
        std::function<bool(const QUrl&)> openFile;
        // The print dialog and the printing; a print::PrintOutcome, with where the document went
        // or why it did not in the report. `suggestedFile` is proposed for printing to a file.
        std::function<int(QWidget* parent, const QByteArray& pdf, const QString& name,
                          const QString& suggestedFile, print::PrintReport& report)>
            print;
    };
    static Desktop systemDesktop();

    explicit DesktopPrintShareService(Desktop desktop = systemDesktop());

    QCoro::Task<bool> printPdf(PdfHandOff document) override;
    QCoro::Task<bool> sharePdf(PdfHandOff document) override;

    // The private folder of this run, empty until the first share.
    QString shareFolder() const;

  private:
    QCoro::Task<bool> _saveToFile(PdfHandOff document, const core::CopyText& copy);
    bool _print(const PdfHandOff& document);
    QString _writeShareCopy(const PdfHandOff& document);

    Desktop desktop_;
    PrivateShareFolder shareFolder_;
};

}  // namespace mirelo::ui
