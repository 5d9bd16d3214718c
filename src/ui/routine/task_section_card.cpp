#include "ui/routine/task_section_card.h"

#include <QApplication>
#include <QFrame>
#include <QVBoxLayout>
#include <algorithm>

#include "core/copy_text.h"
#include "ui/routine/task_row.h"
#include "ui/routine/today_figures.h"
#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {

TaskSectionCard::TaskSectionCard(const AppAssets& assets, const core::RoutineSection& section,
                                 QWidget* parent)
    : AppCard(nullptr, {}, parent), assets_(assets), section_(section), title_(new SectionTitle()) {
    setObjectName(QStringLiteral("taskSection-") + QLatin1String(section.id));
    title_->setObjectName(QStringLiteral("sectionTitle"));
    title_->setWordWrap(true);
    body()->setSpacing(metrics::spaceXs);
    body()->addWidget(title_);
    body()->addSpacing(metrics::spaceXs);
}

bool TaskSectionCard::setDayTasks(const QList<core::TaskItem>& dayTasks,
                                  const core::CopyText& copy) {
    const QList<core::TaskItem> tasks = sectionTasks(dayTasks, QString::fromLatin1(section_.id));
    title_->setText(copy.t(QString::fromLatin1(section_.titleKey)));
    const bool sameRows = std::equal(
        tasks.cbegin(), tasks.cend(), rows_.cbegin(), rows_.cend(),
        [](const core::TaskItem& task, const TaskRow* row) { return task.id == row->taskId(); });
    if (sameRows) {
        for (qsizetype i = 0; i < tasks.size(); ++i) {
            rows_.at(i)->setTask(tasks.at(i), copy);
        }
        setVisible(!rows_.isEmpty());
        return false;
    }

    // Where the focus was, so that it can stay at the same place in the list.
    QWidget* focused = QApplication::focusWidget();
    qsizetype focusedRow = -1;
    for (qsizetype i = 0; i < rows_.size(); ++i) {
        if (focused != nullptr && rows_.at(i)->isAncestorOf(focused)) {
            focusedRow = i;
        }
    }
    const bool byKeyboard = focused != nullptr && showsFocusMark(*focused);

    rebuildRows(tasks, copy);
    setVisible(!rows_.isEmpty());
    if (focusedRow < 0) {
        return true;
    }
    if (rows_.isEmpty()) {
        emit focusLeft(byKeyboard);
        return true;
    }
    rows_.at(qMin(focusedRow, rows_.size() - 1))
        ->checkBox()
        ->setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
    return true;
}

void TaskSectionCard::rebuildRows(const QList<core::TaskItem>& tasks, const core::CopyText& copy) {
    // Deleted later: a row may be removed from inside its own menu's signal.
    for (TaskRow* row : rows_) {
        row->hide();
        row->deleteLater();
    }
    for (QFrame* divider : dividers_) {
        divider->hide();
        divider->deleteLater();
    }
    rows_.clear();
    dividers_.clear();
    for (const core::TaskItem& task : tasks) {
        if (!rows_.isEmpty()) {
            auto* divider = new QFrame();
            setStyleRole(*divider, "divider");
            body()->addWidget(divider);
            divider->show();
            dividers_.append(divider);
        }
        auto* row = new TaskRow(assets_);
        row->setTask(task, copy);
        connect(row, &TaskRow::toggleRequested, this, &TaskSectionCard::toggleRequested);
        connect(row, &TaskRow::editRequested, this, &TaskSectionCard::editRequested);
        connect(row, &TaskRow::deleteRequested, this, &TaskSectionCard::deleteRequested);
        body()->addWidget(row);
        row->show();
        rows_.append(row);
    }
}

}  // namespace mirelo::ui
