/*
 * Fills a dialog with an icon, a title, a body and a single accepting button. The texts are read
 * once, so an open notice keeps the language it was made with.
 */
#include "ui/onboarding/clinic_notice.h"

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

ClinicNotice::ClinicNotice(QWidget* anchor, const AppAssets& assets,
                           const core::AppLocalizations& texts)
    : AppDialog(anchor) {
    setObjectName(QStringLiteral("clinicNotice"));
    setIcon(assets.icon(QStringLiteral("health_and_safety"), colors::primary));
    setTitle(texts.text(QStringLiteral("clinicSoonTitle")));
    setBody(texts.text(QStringLiteral("clinicSoonBody")));
    QPushButton* understood = addAction(texts.text(QStringLiteral("understood")),
                                        ButtonKind::filled, QDialogButtonBox::AcceptRole);
    understood->setObjectName(QStringLiteral("understoodButton"));
    // As default and focused button, it can be answered from the keyboard at once.
    understood->setDefault(true);
    understood->setFocus();
}

}  // namespace mirelo::ui
