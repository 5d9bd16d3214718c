#include "ui/clinic/clinic_disconnect_confirmation.h"

#include <QPointer>

#include "core/app_state.h"
#include "core/copy_text.h"
#include "ui/app_assets.h"
#include "ui/app_scope.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {

QCoro::Task<bool> confirmClinicDisconnect(QWidget* parent, const AppScope& scope) {
    const core::CopyText copy = scope.state.copy();
    QPointer<AppDialog> dialog = new AppDialog(parent);
    dialog->setObjectName(QStringLiteral("disconnectClinicDialog"));
    dialog->setIcon(scope.assets.icon(QStringLiteral("link_off"), colors::secondary));
    dialog->setTitle(copy.t(QStringLiteral("disconnectClinicTitle")));
    dialog->setBody(copy.t(QStringLiteral("disconnectClinicBody")));
    QPushButton* cancel = dialog->addAction(copy.t(QStringLiteral("cancel")), ButtonKind::text,
                                            QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    QPushButton* disconnect = dialog->addAction(copy.t(QStringLiteral("disconnect")),
                                                ButtonKind::filled, QDialogButtonBox::AcceptRole);
    disconnect->setObjectName(QStringLiteral("disconnectButton"));
    // Withdrawing takes a deliberate choice: a stray Enter keeps the link.
    cancel->setDefault(true);
    cancel->setFocus(Qt::OtherFocusReason);
    const int result = co_await showModal(*dialog);
    delete dialog.data();
    co_return result == QDialog::Accepted;
}

}  // namespace mirelo::ui
