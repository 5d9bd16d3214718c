/*
 * Builds the question asked before the routine is reset and returns the dialog's task, which gives
 * the answer once awaited; nothing is reset here.
 */
#include "ui/settings/routine_reset_confirmation.h"

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/confirmation.h"

namespace mirelo::ui {

QCoro::Task<bool> confirmRoutineReset(QWidget* anchor, const AppAssets& assets,
                                      const core::CopyText& lookup) {
    // The danger kind sets this confirm button apart from the one for restoring a copy, which
    // leaves the kind at its default. The texts are looked up once, before the dialog opens.
    return askToConfirm(anchor, {.dialogName = QStringLiteral("resetRoutineDialog"),
                                 .icon = assets.icon(QStringLiteral("history"), colors::secondary),
                                 .title = lookup.t(QStringLiteral("resetRoutineConfirmTitle")),
                                 .body = lookup.t(QStringLiteral("resetRoutineConfirmBody")),
                                 .cancelText = lookup.t(QStringLiteral("cancel")),
                                 .confirmText = lookup.t(QStringLiteral("resetRoutineConfirm")),
                                 .confirmName = QStringLiteral("confirmResetButton"),
                                 .confirmKind = ButtonKind::danger});
}

}  // namespace mirelo::ui
