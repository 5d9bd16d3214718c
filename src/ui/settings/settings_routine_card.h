#pragma once

#include <qcoro/qcorotask.h>
#include <QList>

#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QLabel;
class QVBoxLayout;

namespace mirelo::ui {

class BusyButton;
class RoutineToolRow;
class SectionTitle;

// The routine tools: restoring the default routine (after asking), the number of tasks, and
// every task of the routine with its edit and delete buttons. Rows are updated in place; only a
// change in the number of tasks adds or removes one.
class SettingsRoutineCard : public AppCard {
    Q_OBJECT

  public:
    explicit SettingsRoutineCard(const AppScope& scope, QWidget* parent = nullptr);

    BusyButton* resetButton() const { return reset_; }
    QLabel* countLabel() const { return count_; }
    QLabel* emptyLabel() const { return empty_; }
    const QList<RoutineToolRow*>& rows() const { return rows_; }

  private:
    void refresh();
    void showRows();
    void edit(const QString& id);
    void remove(const QString& id);
    QCoro::Task<> resetRoutine();

    AppScope scope_;
    SectionTitle* title_;
    BusyButton* reset_;
    QLabel* count_;
    QLabel* empty_;
    QVBoxLayout* rowsLayout_;
    QList<RoutineToolRow*> rows_;
    bool resetting_ = false;
};

}  // namespace mirelo::ui
