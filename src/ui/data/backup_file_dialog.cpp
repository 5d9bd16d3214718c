/*
 * Shows one file dialog for both saving and opening a backup, with `forSaving` choosing title,
 * accept mode and file mode, and gives back a single path or an empty string.
 */
#include "ui/data/backup_file_dialog.h"

#include <QFileDialog>
#include <QPointer>

#include "ui/widgets/modal_overlay.h"

namespace mirelo::ui {

QCoro::Task<QString> chooseBackupFile(QWidget* context, bool forSaving, QString suggestedPath,
                                      core::CopyText lookup) {
    const QString title =
        lookup.t(forSaving ? QStringLiteral("saveBackup") : QStringLiteral("restoreBackup"));
    // The dialog belongs to the context's window, which may be destroyed during the wait; the
    // QPointer then turns null.
    QPointer<QFileDialog> dialog =
        new QFileDialog(context != nullptr ? context->window() : nullptr, title, suggestedPath,
                        lookup.t(QStringLiteral("backupFiles")) + QStringLiteral(" (*.json)"));
    dialog->setObjectName(QStringLiteral("backupFileDialog"));
    dialog->setAcceptMode(forSaving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog->setFileMode(forSaving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without an ending gets one: "mine" becomes "mine.json".
    dialog->setDefaultSuffix(QStringLiteral("json"));
    const int result = co_await openDialog(*dialog);
    QString path;
    if (dialog != nullptr && result == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        path = dialog->selectedFiles().constFirst();
    }
    delete dialog.data();
    co_return path;
}

}  // namespace mirelo::ui
