/*
 * Hands a finished PDF to the desktop. printPdf asks whether to save or print; sharePdf writes a
 * copy, opens it and then asks whether to copy or save it; both can go on to _saveToFile. The
 * result is true once the document was handed on and false when it was not, while failures leave
 * as exceptions. The calling widget may vanish while a dialog is awaited, so it is held in a
 * QPointer and checked again afterwards. Saving and printing to a file share one remembered
 * folder.
 */
#include "ui/print_share/desktop_print_share_service.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QPointer>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <stdexcept>

#include "core/copy_text.h"
#include "print/pdf_print_entry.h"
#include "ui/print_share/file_dialog_fit.h"
#include "ui/print_share/pdf_print_library.h"
#include "ui/print_share/save_failure.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {
namespace {

// The owner may read and write; group and others get no rights.
constexpr QFileDevice::Permissions kUserOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// The app's own settings, beside its data and apart from the state document.
constexpr char kSettingsFile[] = "settings.ini";
constexpr char kSaveFolderKey[] = "export/lastSaveFolder";

QString t(const core::CopyText& copy, const char* key) {
    return copy.t(QString::fromLatin1(key));
}

// Gives null for a null context, so a dialog then opens without a parent.
QWidget* windowOf(QWidget* context) {
    return context != nullptr ? context->window() : nullptr;
}

// A system dialog is a window of its own: once it closes, the keyboard goes back to the app's
// window even where no window manager hands it back.
void reactivate(const QPointer<QWidget>& context) {
    if (QWidget* window = windowOf(context)) {
        window->activateWindow();
    }
}

// All or nothing: a file that cannot be written whole is not left half written.
void writeWhole(const QString& path, const QByteArray& bytes, QFileDevice::Permissions rights) {
    // QSaveFile writes to a temporary file, and only commit puts it in the target's place. Leaving
    // by an exception before that discards it and keeps an older target as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        throw std::runtime_error("the PDF could not be written: " +
                                 file.errorString().toStdString());
    }
    // An empty set means that the default rights stay. They are set before the commit, so the file
    // does not appear under its final name with wider rights first.
    if (rights != QFileDevice::Permissions()) {
        file.setPermissions(rights);
    }
    if (!file.commit()) {
        throw std::runtime_error("the PDF could not be written: " +
                                 file.errorString().toStdString());
    }
}

// Writes the file the person chose; a failure names its reason in the person's terms.
void saveWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // A successful call does not reset errno, so an old value could pass for the cause of this
    // failure.
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    // Read at once, before another call can change it.
    int systemError = errno;
    if (written) {
        // Commit can fail on its own and gets a fresh errno. It is skipped after a failed write,
        // which keeps that first error.
        errno = 0;
        written = file.commit();
        systemError = errno;
    }
    if (!written) {
        // Carries the key of a text for the person, chosen from the system error and the folder,
        // beside the technical detail.
        throw HandOffError(saveFailureKey(systemError, QFileInfo(path).absolutePath()),
                           "the PDF could not be saved: " + file.errorString().toStdString());
    }
}

QString settingsPath(const QString& settingsFolder) {
    return QDir(settingsFolder).filePath(QString::fromLatin1(kSettingsFile));
}

// The folder the last save went to, while it still exists; else `fallback`.
QString startFolder(const QString& settingsFolder, const QString& fallback) {
    // An empty settings folder means that nothing is remembered, here and in rememberFolder.
    if (settingsFolder.isEmpty()) {
        return fallback;
    }
    const QSettings settings(settingsPath(settingsFolder), QSettings::IniFormat);
    const QString remembered = settings.value(QString::fromLatin1(kSaveFolderKey)).toString();
    // The folder may have been deleted, or its drive unplugged, since the last save; the fallback
    // is used then.
    return !remembered.isEmpty() && QFileInfo(remembered).isDir() ? remembered : fallback;
}

void rememberFolder(const QString& settingsFolder, const QString& folder) {
    if (settingsFolder.isEmpty()) {
        return;
    }
    // The change is written out at the latest when this object is destroyed at the end of the
    // function.
    QSettings settings(settingsPath(settingsFolder), QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(kSaveFolderKey), folder);
}

// The person's answer; cancel also stands for a dialog that closed or vanished without one.
enum class Choice { cancel, save, print };

QCoro::Task<Choice> askSaveOrPrint(QWidget* context, const core::CopyText& copy) {
    // The dialog can be destroyed during the wait below, for example with its parent. The QPointer
    // then turns null instead of dangling.
    QPointer<AppDialog> dialog = new AppDialog(context);
    dialog->setObjectName(QStringLiteral("saveOrPrintDialog"));
    dialog->setTitle(t(copy, "savePdf"));
    dialog->setBody(t(copy, "pdfChoiceBody"));
    dialog->addAction(t(copy, "cancel"), ButtonKind::text, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* save =
        dialog->addAction(t(copy, "pdfSaveFile"), ButtonKind::filled, QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("saveFileButton"));
    QPushButton* print =
        dialog->addAction(t(copy, "pdfPrint"), ButtonKind::outlined, QDialogButtonBox::AcceptRole);
    print->setObjectName(QStringLiteral("printButton"));
    save->setDefault(true);
    const int result = co_await showModal(*dialog);
    Choice choice = Choice::cancel;
    if (dialog != nullptr && result == QDialog::Accepted) {
        // Both buttons accept the dialog, so the result alone cannot tell them apart; the clicked
        // button does. Accepting by other means than the print button counts as save, the default.
        choice = dialog->clickedButton() == print ? Choice::print : Choice::save;
    }
    // Deleting a null pointer does nothing, so this also holds when the dialog is already gone.
    delete dialog.data();
    co_return choice;
}

enum class ShareChoice { none, copy, save };

// After the viewer opened the file: whether to copy it too. When nothing could open it, the
// dialog says so and offers to save it instead, or to copy it.
QCoro::Task<ShareChoice> askShareFollowUp(QWidget* context, const core::CopyText& copy,
                                          bool opened) {
    QPointer<AppDialog> dialog = new AppDialog(context);
    dialog->setObjectName(QStringLiteral("shareCopyDialog"));
    dialog->setTitle(t(copy, "sharePdf"));
    dialog->setBody(t(copy, opened ? "pdfShareOpenedBody" : "pdfShareNoViewerBody"));
    dialog->addAction(t(copy, "notNow"), ButtonKind::text, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("notNowButton"));
    // Copying is the filled main action after the file opened. Otherwise saving takes that place
    // and copying is only outlined.
    QPushButton* copyFile = dialog->addAction(t(copy, "pdfCopyFile"),
                                              opened ? ButtonKind::filled : ButtonKind::outlined,
                                              QDialogButtonBox::AcceptRole);
    copyFile->setObjectName(QStringLiteral("copyFileButton"));
    QPushButton* save = nullptr;
    if (!opened) {
        save = dialog->addAction(t(copy, "pdfSaveFile"), ButtonKind::filled,
                                 QDialogButtonBox::AcceptRole);
        save->setObjectName(QStringLiteral("saveFileButton"));
        save->setDefault(true);
    }
    const int result = co_await showModal(*dialog);
    ShareChoice choice = ShareChoice::none;
    if (dialog != nullptr && result == QDialog::Accepted) {
        // The null check matters: with no save button, a null clickedButton() would equal `save`
        // and wrongly choose saving.
        choice = save != nullptr && dialog->clickedButton() == save ? ShareChoice::save
                                                                    : ShareChoice::copy;
    }
    delete dialog.data();
    co_return choice;
}

// As a file manager copies a file, so mail and chat programs paste it as an attachment.
void copyFileToClipboard(const QString& path) {
    const QUrl url = QUrl::fromLocalFile(path);
    auto* data = new QMimeData();
    // The clipboard gets the file's URL and not its bytes, so the file must still exist when it is
    // pasted.
    data->setUrls({url});
    // The format GNOME file managers use: the word "copy", a line break, then the encoded URL.
    data->setData(QStringLiteral("x-special/gnome-copied-files"),
                  QByteArrayLiteral("copy\n") + url.toEncoded());
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace

// Fills Desktop with the real system's folders and functions; the constructor takes any other set
// just as well.
DesktopPrintShareService::Desktop DesktopPrintShareService::systemDesktop() {
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // writableLocation returns an empty string when it finds no such folder, so the home folder
    // stands in.
    if (documents.isEmpty()) {
        documents = QDir::homePath();
    }
    return Desktop{
        .documentsFolder = documents,
        .temporaryFolder = QDir::tempPath(),
        .openFile = [](const QUrl& url) { return QDesktopServices::openUrl(url); },
        .print = printWithPrintLibrary,
    };
}

// shareFolder_ reads desktop_ and not the parameter, which has been moved from. Members are set up
// in the order they are declared, so desktop_ must be declared first.
DesktopPrintShareService::DesktopPrintShareService(Desktop desktop)
    : desktop_(std::move(desktop)), shareFolder_(desktop_.temporaryFolder) {}

QString DesktopPrintShareService::shareFolder() const {
    return shareFolder_.path();
}

// Takes the document by value, so it lives in the coroutine while the dialogs are open, whatever
// the caller does with its own.
QCoro::Task<bool> DesktopPrintShareService::printPdf(PdfHandOff document) {
    const core::CopyText copy(document.localeCode);
    const QPointer<QWidget> context(document.context);
    const Choice choice = co_await askSaveOrPrint(context, copy);
    if (choice == Choice::cancel) {
        co_return false;
    }
    // Written back from the QPointer: if the widget was destroyed during the question, the next
    // step gets null instead of a stale pointer.
    document.context = context;
    if (choice == Choice::print) {
        co_return _print(document);
    }
    // `copy` goes by reference; it stays valid because this coroutine waits here until the save
    // has ended.
    co_return co_await _saveToFile(std::move(document), copy);
}

QCoro::Task<bool> DesktopPrintShareService::_saveToFile(PdfHandOff document,
                                                        const core::CopyText& copy) {
    const QPointer<QWidget> context(document.context);
    // Starts with the remembered folder and the document's own file name, so accepting at once
    // saves under that name.
    QPointer<QFileDialog> dialog =
        new QFileDialog(windowOf(document.context), t(copy, "pdfSaveDialogTitle"),
                        QDir(startFolder(document.settingsFolder, desktop_.documentsFolder))
                            .filePath(document.fileName),
                        t(copy, "pdfFileFilter"));
    dialog->setObjectName(QStringLiteral("pdfSaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // Added when the person types a name without an ending: "week" becomes "week.pdf".
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    fitFileDialog(*dialog);
    const int result = co_await openDialog(*dialog);
    QString path;
    // A vanished dialog, a cancel and an empty selection all leave the path empty, which the one
    // test below turns into false.
    if (dialog != nullptr && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        path = dialog->selectedFiles().constFirst();
    }
    // The dialog goes before the window is activated, and both come before the write, so a failing
    // write leaves no dialog behind.
    delete dialog.data();
    reactivate(context);
    if (path.isEmpty()) {
        co_return false;
    }
    // Throws on failure, so the folder is remembered and the callback told only after a complete
    // save.
    saveWhole(path, document.pdf);
    rememberFolder(document.settingsFolder, QFileInfo(path).absolutePath());
    if (document.saved) {
        document.saved(path);
    }
    co_return true;
}

// Is no coroutine: it returns only after the print function has, and turns that function's outcome
// and report into a result or an exception.
bool DesktopPrintShareService::_print(const PdfHandOff& document) {
    print::PrintReport report;
    // Printing to a file starts where saving does.
    const QString suggested = QDir(startFolder(document.settingsFolder, desktop_.documentsFolder))
                                  .filePath(document.fileName);
    // Returns the outcome and fills the report, which tells whether the output went to a file,
    // where to, and what went wrong.
    const int outcome = desktop_.print(windowOf(document.context), document.pdf, document.fileName,
                                       suggested, report);
    reactivate(document.context);
    const QString folder = QFileInfo(report.destination).absolutePath();
    if (outcome == print::failed) {
        const std::string detail = "the PDF could not be printed: " + report.problem.toStdString();
        // A failed print to a file is in effect a failed save, so the person gets a reason about
        // the folder or disk and not about the printer.
        if (report.toFile) {
            throw HandOffError(saveFailureKey(report.systemError, folder), detail);
        }
        throw HandOffError(QStringLiteral("pdfPrintFailed"), detail);
    }
    // An outcome that is neither failed nor printed is treated like a cancel: no error and nothing
    // remembered.
    if (outcome != print::printed) {
        return false;
    }
    // Printing to a file counts as saving, so it updates the folder and calls the callback just as
    // _saveToFile does.
    if (report.toFile) {
        rememberFolder(document.settingsFolder, folder);
        if (document.saved) {
            document.saved(report.destination);
        }
    }
    return true;
}

QString DesktopPrintShareService::_writeShareCopy(const PdfHandOff& document) {
    // A folder per share keeps the file's own name, and never writes over a file that a viewer
    // may still hold open.
    QString path = QDir(shareFolder_.newShareFolder()).filePath(document.fileName);
    // Written with rights for the user alone, because the copy lies under the temporary folder,
    // which other accounts may be able to read.
    writeWhole(path, document.pdf, kUserOnly);
    return path;
}

QCoro::Task<bool> DesktopPrintShareService::sharePdf(PdfHandOff document) {
    const core::CopyText copy(document.localeCode);
    const QPointer<QWidget> context(document.context);
    // Comes before any question, so a failed write ends the share before a dialog appears.
    const QString path = _writeShareCopy(document);
    // The answer decides which follow-up is asked: false adds the save button and changes the body
    // text.
    const bool opened = desktop_.openFile(QUrl::fromLocalFile(path));
    const ShareChoice choice = co_await askShareFollowUp(context, copy, opened);
    if (choice == ShareChoice::copy) {
        copyFileToClipboard(path);
    } else if (choice == ShareChoice::save) {
        document.context = context;
        // The save's own result is returned, so cancelling the file dialog gives false.
        co_return co_await _saveToFile(std::move(document), copy);
    }
    // With no viewer, declining gives false and copying gives true; once the file was opened, both
    // give true.
    co_return opened || choice == ShareChoice::copy;
}

}  // namespace mirelo::ui
