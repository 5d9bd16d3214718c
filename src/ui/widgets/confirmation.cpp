/*
 * Builds a two-button dialog from a Confirmation, suspends until it closes and turns the outcome
 * into a bool.
 */
#include "ui/widgets/confirmation.h"

#include <QPointer>

#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {

QCoro::Task<bool> askToConfirm(QWidget* anchor, Confirmation question) {
    QPointer<AppDialog> dialog = new AppDialog(anchor);
    dialog->setObjectName(question.dialogName);
    dialog->setIcon(question.icon);
    dialog->setTitle(question.title);
    dialog->setBody(question.body);
    QPushButton* cancel =
        dialog->addAction(question.cancelText, ButtonKind::text, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    dialog->addAction(question.confirmText, question.confirmKind, QDialogButtonBox::AcceptRole)
        ->setObjectName(question.confirmName);
    cancel->setDefault(true);
    cancel->setFocus(Qt::OtherFocusReason);
    const int result = co_await showModal(*dialog);
    // The QPointer is null if the dialog was destroyed during the wait; that counts as a no,
    // whatever the result says, and deleting a null pointer does nothing.
    const bool confirmed = dialog != nullptr && result == QDialog::Accepted;
    delete dialog.data();
    co_return confirmed;
}

}  // namespace mirelo::ui
