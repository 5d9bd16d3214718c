#pragma once

#include "core/app_localizations.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {

class AppAssets;

// Tells that linking a clinic account comes in a later phase; closing it changes nothing.
class ClinicNotice : public AppDialog {
    Q_OBJECT

  public:
    ClinicNotice(QWidget* anchor, const AppAssets& assets, const core::AppLocalizations& texts);
};

}  // namespace mirelo::ui
