/*
 * Builds the yes-or-no question asked before saved data replaces the current data. Two entry
 * points, for a stored copy and for a backup file, choose the dialog's name and text keys and pass
 * on to one shared builder, which returns the dialog's task as it is.
 */
#include "ui/settings/restore_copy_confirmation.h"

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/confirmation.h"

namespace mirelo::ui {
namespace {

// The two questions share their icon, buttons and placeholders, so a change here alters both. The
// confirm button has the same object name in each; only the dialog's name tells them apart.
QCoro::Task<bool> confirmRestore(QWidget* anchor, const AppAssets& assets,
                                 const core::CopyText& lookup, const char* name,
                                 const char* titleKey, const char* bodyKey, const QString& when,
                                 const QString& copySummary, const QString& currentSummary) {
    // The texts are looked up now, in the language of `lookup`, and do not change while the dialog
    // is open. Both body texts get the same three placeholders: date, copy and current.
    return askToConfirm(anchor, {.dialogName = QString::fromLatin1(name),
                                 .icon = assets.icon(QStringLiteral("history"), colors::secondary),
                                 .title = lookup.t(QString::fromLatin1(titleKey)),
                                 .body = lookup.t(QString::fromLatin1(bodyKey),
                                                  {{QStringLiteral("date"), when},
                                                   {QStringLiteral("copy"), copySummary},
                                                   {QStringLiteral("current"), currentSummary}}),
                                 .cancelText = lookup.t(QStringLiteral("cancel")),
                                 .confirmText = lookup.t(QStringLiteral("restoreCopy")),
                                 .confirmName = QStringLiteral("confirmRestoreButton")});
}

}  // namespace

// Not coroutines themselves: the dialog's coroutine owns the question it is given.
QCoro::Task<bool> confirmCopyRestore(QWidget* anchor, const AppAssets& assets,
                                     const core::CopyText& lookup, const QString& when,
                                     const QString& copySummary, const QString& currentSummary) {
    // `name` and the keys are string literals, so the plain pointers stay valid for as long as
    // they are needed.
    return confirmRestore(anchor, assets, lookup, "restoreCopyDialog", "restoreCopyTitle",
                          "restoreCopyBody", when, copySummary, currentSummary);
}

QCoro::Task<bool> confirmBackupRestore(QWidget* anchor, const AppAssets& assets,
                                       const core::CopyText& lookup, const QString& when,
                                       const QString& backupSummary,
                                       const QString& currentSummary) {
    return confirmRestore(anchor, assets, lookup, "restoreBackupDialog", "restoreBackupTitle",
                          "restoreBackupBody", when, backupSummary, currentSummary);
}

}  // namespace mirelo::ui
