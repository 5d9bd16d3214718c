#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QTimer>

#include "core/task_item.h"

#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/row_blocks.h"

class QLabel;
class QVBoxLayout;

namespace mirelo::ui {

class BusyButton;
class RoutineToolRow;
class RowsToCome;
class SectionTitle;

// The routine tools: restoring the default routine (after asking), the number of tasks, and
// every task of the routine with its edit and delete buttons. Each task keeps its row: a change
// relabels only the rows whose task changed, and only tasks that come or go add or remove one. A
// long routine shows its first rows at once and makes the rest in short slices after.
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
    RoutineToolRow* newRow(const core::TaskItem& task, const core::CopyText& copy);
    // Makes rows for the tasks not shown yet for a few milliseconds, then lets the loop run.
    void buildRowsSlice();
    void keepSpaceForPendingRows();
    void edit(const QString& id);
    void remove(const QString& id);
    QCoro::Task<> resetRoutine();

    AppScope scope_;
    SectionTitle* title_;
    BusyButton* reset_;
    QLabel* count_;
    QLabel* empty_;
    QVBoxLayout* rowsLayout_;
    RowBlocks blocks_;
    // The space of the rows not made yet; they are made as the person comes near it.
    RowsToCome* rowsToCome_;
    // The routine in its order; rows_ shows the first of its tasks.
    QList<core::TaskItem> tasks_;
    QList<RoutineToolRow*> rows_;
    QTimer rowSlices_;
    bool resetting_ = false;
};

}  // namespace mirelo::ui
