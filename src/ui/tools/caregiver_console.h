#pragma once

#include "ui/widgets/app_card.h"

namespace mirelo::core {
class AppState;
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class InfoRow;
class SectionTitle;

// The label of a stored support level: low, severe, and moderate for anything else.
QString supportLabel(const core::CopyText& copy, const QString& supportLevel);

// The person's day at a glance, for whoever cares for them: the profile, the current feeling,
// today's routine and, once there has been one, the last SOS alert. Reads the state afresh on
// every change.
class CaregiverConsole : public AppCard {
    Q_OBJECT

  public:
    CaregiverConsole(core::AppState& state, const AppAssets& assets, QWidget* parent = nullptr);

    InfoRow* profileRow() const { return profile_; }
    InfoRow* feelingRow() const { return feeling_; }
    InfoRow* todayRow() const { return today_; }
    InfoRow* sosRow() const { return sos_; }

  private:
    void refresh();

    core::AppState& state_;
    const AppAssets& assets_;
    SectionTitle* title_;
    InfoRow* profile_;
    InfoRow* feeling_;
    InfoRow* today_;
    InfoRow* sos_;
    QString feelingIcon_;
};

}  // namespace mirelo::ui
