#include "ui/onboarding/clinic_notice.h"

#include "ui/app_assets.h"
#include "ui/app_locale.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

ClinicNotice::ClinicNotice(QWidget* anchor, const AppAssets& assets, const QLocale& locale)
    : AppDialog(anchor) {
    setObjectName(QStringLiteral("clinicNotice"));
    setIcon(assets.icon(QStringLiteral("health_and_safety"), colors::primary));
    setTitle(welcomeText(locale, QStringLiteral("clinicSoonTitle")));
    setBody(welcomeText(locale, QStringLiteral("clinicSoonBody")));
    QPushButton* understood = addAction(welcomeText(locale, QStringLiteral("understood")),
                                        ButtonKind::filled, QDialogButtonBox::AcceptRole);
    understood->setObjectName(QStringLiteral("understoodButton"));
    understood->setDefault(true);
    understood->setFocus();
}

}  // namespace mirelo::ui
