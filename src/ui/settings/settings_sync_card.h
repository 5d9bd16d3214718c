#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QLabel;
class QPushButton;

namespace mirelo::ui {

class BusyButton;
class InfoRow;
class SectionTitle;
class SwitchTile;

// The upload card: whether the clinic link works, the last upload, what waits to be sent, the
// note-sharing switch, and the buttons that upload now and remove the link.
class SettingsSyncCard : public AppCard {
    Q_OBJECT

  public:
    explicit SettingsSyncCard(const AppScope& scope, QWidget* parent = nullptr);

    InfoRow* connectionRow() const { return connection_; }
    InfoRow* lastSyncRow() const { return lastSync_; }
    InfoRow* pendingRow() const { return pending_; }
    SwitchTile* shareNotesTile() const { return shareNotes_; }
    BusyButton* syncButton() const { return sync_; }
    QPushButton* disconnectButton() const { return disconnect_; }
    // Whether the connection row shows the cloud that says uploads work.
    bool showsConnectionDone() const { return connectionDone_; }

  private:
    void refresh();
    QString lastSyncText() const;
    void syncNow();
    QCoro::Task<> disconnect();

    AppScope scope_;
    SectionTitle* title_;
    QLabel* privacy_;
    InfoRow* connection_;
    InfoRow* lastSync_;
    InfoRow* pending_;
    SwitchTile* shareNotes_;
    BusyButton* sync_;
    QPushButton* disconnect_;
    bool connectionDone_ = false;
    bool syncPressed_ = false;
    bool asking_ = false;
    bool disconnecting_ = false;
};

}  // namespace mirelo::ui
