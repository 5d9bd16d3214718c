#include "ui/settings/routine_reset_confirmation.h"

#include <QPointer>

#include "ui/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {

QCoro::Task<bool> confirmRoutineReset(QWidget* anchor, const AppAssets& assets,
                                      core::CopyText lookup) {
    QPointer<AppDialog> dialog = new AppDialog(anchor);
    dialog->setObjectName(QStringLiteral("resetRoutineDialog"));
    dialog->setIcon(assets.icon(QStringLiteral("history"), colors::secondary));
    dialog->setTitle(lookup.t(QStringLiteral("resetRoutineConfirmTitle")));
    dialog->setBody(lookup.t(QStringLiteral("resetRoutineConfirmBody")));
    QPushButton* cancel = dialog->addAction(lookup.t(QStringLiteral("cancel")), ButtonKind::text,
                                            QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    dialog
        ->addAction(lookup.t(QStringLiteral("resetRoutineConfirm")), ButtonKind::danger,
                    QDialogButtonBox::AcceptRole)
        ->setObjectName(QStringLiteral("confirmResetButton"));
    // What a stray Enter does is keep the history.
    cancel->setDefault(true);
    cancel->setFocus(Qt::OtherFocusReason);
    const int result = co_await showModal(*dialog);
    const bool confirmed = dialog != nullptr && result == QDialog::Accepted;
    delete dialog.data();
    co_return confirmed;
}

}  // namespace mirelo::ui
