/*
 * Builds the question put to the person before the clinic link is removed and leaves showing it to
 * askToConfirm. It only asks: removing the link is up to whoever awaits the answer.
 */
#include "ui/clinic/clinic_disconnect_confirmation.h"

#include "core/app_state.h"
#include "core/copy_text.h"
#include "ui/app_scope.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/confirmation.h"

namespace mirelo::ui {

// Not a coroutine itself: the texts and icon are gathered at once and askToConfirm's task is
// handed back, so `scope` is not read again while the dialog is open.
QCoro::Task<bool> confirmClinicDisconnect(QWidget* parent, const AppScope& scope) {
    const core::CopyText copy = scope.state.copy();
    // Withdrawing takes a deliberate choice.
    return askToConfirm(parent,
                        {.dialogName = QStringLiteral("disconnectClinicDialog"),
                         .icon = scope.assets.icon(QStringLiteral("link_off"), colors::secondary),
                         .title = copy.t(QStringLiteral("disconnectClinicTitle")),
                         .body = copy.t(QStringLiteral("disconnectClinicBody")),
                         .cancelText = copy.t(QStringLiteral("cancel")),
                         .confirmText = copy.t(QStringLiteral("disconnect")),
                         .confirmName = QStringLiteral("disconnectButton")});
}

}  // namespace mirelo::ui
