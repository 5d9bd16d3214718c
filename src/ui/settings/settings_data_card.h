#pragma once

#include <qcoro/qcorotask.h>
#include <QHash>
#include <QList>

#include "core/document_summary.h"
#include "core/state_copies.h"
#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace mirelo::ui {

class SectionTitle;
class StateCopyRow;

// "Your data": a backup to a file of the person's choice and back, and the automatic copies of the
// data with their dates and what each holds; a copy or a backup is restored after a confirmation
// that says what it replaces.
class SettingsDataCard : public AppCard {
    Q_OBJECT

  public:
    explicit SettingsDataCard(const AppScope& scope, QWidget* parent = nullptr);

    const QList<StateCopyRow*>& rows() const { return rows_; }
    QLabel* emptyLabel() const { return empty_; }
    QPushButton* saveBackupButton() const { return saveBackup_; }
    QPushButton* restoreBackupButton() const { return restoreBackup_; }

  private:
    void refresh();
    core::DocumentSummary summaryOf(const core::StateCopyInfo& copy);
    QCoro::Task<> restore(core::StateCopyInfo copy);
    QCoro::Task<> saveBackup();
    QCoro::Task<> restoreBackup();
    // One restore or backup at a time; false when one is already under way.
    bool begin();

    AppScope scope_;
    SectionTitle* title_;
    QLabel* intro_;
    QPushButton* saveBackup_;
    QPushButton* restoreBackup_;
    QLabel* empty_;
    QVBoxLayout* rowsLayout_;
    QList<StateCopyRow*> rows_;
    // A copy never changes once written: what it holds is read once.
    QHash<QString, core::DocumentSummary> summaries_;
    bool busy_ = false;
};

}  // namespace mirelo::ui
