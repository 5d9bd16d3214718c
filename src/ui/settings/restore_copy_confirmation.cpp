#include "ui/settings/restore_copy_confirmation.h"

#include <QPointer>

#include "ui/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {
namespace {

QCoro::Task<bool> confirmRestore(QWidget* anchor, const AppAssets& assets, core::CopyText lookup,
                                 const char* name, const char* titleKey, const char* bodyKey,
                                 QString when, QString copySummary, QString currentSummary) {
    QPointer<AppDialog> dialog = new AppDialog(anchor);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setIcon(assets.icon(QStringLiteral("history"), colors::secondary));
    dialog->setTitle(lookup.t(QString::fromLatin1(titleKey)));
    dialog->setBody(
        lookup.t(QString::fromLatin1(bodyKey), {{QStringLiteral("date"), when},
                                                {QStringLiteral("copy"), copySummary},
                                                {QStringLiteral("current"), currentSummary}}));
    QPushButton* cancel = dialog->addAction(lookup.t(QStringLiteral("cancel")), ButtonKind::text,
                                            QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    dialog
        ->addAction(lookup.t(QStringLiteral("restoreCopy")), ButtonKind::filled,
                    QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("confirmRestoreButton"));
    // What a stray Enter does is keep the data as it is.
    cancel->setDefault(true);
    cancel->setFocus(Qt::OtherFocusReason);
    const int result = co_await showModal(*dialog);
    const bool confirmed = dialog != nullptr && result == QDialog::Accepted;
    delete dialog.data();
    co_return confirmed;
}

}  // namespace

// Not coroutines themselves: the one coroutine below owns its arguments.
QCoro::Task<bool> confirmCopyRestore(QWidget* anchor, const AppAssets& assets,
                                     core::CopyText lookup, QString when, QString copySummary,
                                     QString currentSummary) {
    return confirmRestore(anchor, assets, std::move(lookup), "restoreCopyDialog",
                          "restoreCopyTitle", "restoreCopyBody", std::move(when),
                          std::move(copySummary), std::move(currentSummary));
}

QCoro::Task<bool> confirmBackupRestore(QWidget* anchor, const AppAssets& assets,
                                       core::CopyText lookup, QString when, QString backupSummary,
                                       QString currentSummary) {
    return confirmRestore(anchor, assets, std::move(lookup), "restoreBackupDialog",
                          "restoreBackupTitle", "restoreBackupBody", std::move(when),
                          std::move(backupSummary), std::move(currentSummary));
}

}  // namespace mirelo::ui
