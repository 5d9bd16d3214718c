#include "ui/settings/settings_routine_card.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/routine_sections.h"
#include "ui/app_navigation.h"
#include "ui/save_with_feedback.h"
#include "ui/settings/routine_reset_confirmation.h"
#include "ui/settings/routine_tool_row.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/undo_snack.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/empty_state_label.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

SettingsRoutineCard::SettingsRoutineCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      reset_(new BusyButton(ButtonKind::outlined, QString())),
      count_(new TextLabel()),
      empty_(new EmptyStateLabel(QStringLiteral("noTasksText"))),
      rowsLayout_(new QVBoxLayout()) {
    setObjectName(QStringLiteral("settingsRoutineCard"));
    title_->setObjectName(QStringLiteral("routineToolsTitle"));
    reset_->setObjectName(QStringLiteral("resetRoutineButton"));
    count_->setObjectName(QStringLiteral("routineTaskCount"));
    reset_->setIdleIcon(
        scope.assets.icon(QStringLiteral("history"), buttonContentColor(ButtonKind::outlined)));
    setStyleRole(*count_, "progressTitle");
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(title_);
    layout->addWidget(reset_, 0, Qt::AlignLeft);
    layout->addWidget(count_);
    layout->addLayout(rowsLayout_);
    layout->addWidget(empty_);

    connect(reset_, &QPushButton::clicked, this,
            [this] { core::startDetached(resetRoutine(), "resetRoutine"); });
    connect(&scope_.state, &core::AppState::changed, this, &SettingsRoutineCard::refresh);
    refresh();
}

void SettingsRoutineCard::refresh() {
    const core::AppState& state = scope_.state;
    const core::CopyText copy = state.copy();
    title_->setText(copy.t(QStringLiteral("routineTools")));
    reset_->setText(copy.t(QStringLiteral("resetRoutine")));
    reset_->setAccessibleName(reset_->text());
    count_->setText(copy.t(QStringLiteral("customTasks")) + QStringLiteral(": ") +
                    QString::number(state.routineTaskCount()));
    empty_->setText(copy.t(QStringLiteral("noCustomTasks")));
    empty_->setVisible(state.tasks().isEmpty());
    showRows();
}

void SettingsRoutineCard::showRows() {
    const QList<core::TaskItem> tasks = core::sortTasks(scope_.state.tasks());
    const core::CopyText copy = scope_.state.copy();
    // Whether a row about to go holds the focus, so it can move to a row that stays.
    bool focusLeaves = false;
    while (rows_.size() > tasks.size()) {
        RoutineToolRow* row = rows_.takeLast();
        focusLeaves = focusLeaves || row->isAncestorOf(QApplication::focusWidget());
        row->hide();
        row->deleteLater();
    }
    const bool adding = rows_.size() < tasks.size();
    while (rows_.size() < tasks.size()) {
        auto* row = new RoutineToolRow(scope_.assets);
        connect(row, &RoutineToolRow::editRequested, this, &SettingsRoutineCard::edit);
        connect(row, &RoutineToolRow::deleteRequested, this, &SettingsRoutineCard::remove);
        rowsLayout_->addWidget(row);
        rows_.append(row);
    }
    if (adding) {
        // A row made after the page joins the end of the window's Tab order: put it back in place.
        QWidget* previous = reset_;
        for (RoutineToolRow* row : std::as_const(rows_)) {
            QWidget::setTabOrder(previous, row->editButton());
            QWidget::setTabOrder(row->editButton(), row->deleteButton());
            previous = row->deleteButton();
        }
    }
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        rows_.at(i)->setTask(tasks.at(i), copy);
    }
    if (focusLeaves) {
        if (rows_.isEmpty()) {
            reset_->setFocus(Qt::OtherFocusReason);
        } else {
            rows_.constLast()->deleteButton()->setFocus(Qt::OtherFocusReason);
        }
    }
}

void SettingsRoutineCard::edit(const QString& id) {
    if (scope_.navigation != nullptr) {
        scope_.navigation->editTask(this, id);
    }
}

void SettingsRoutineCard::remove(const QString& id) {
    core::AppState& state = scope_.state;
    startUndoable(state, [&state, id] { return state.deleteTask(id); },
                  state.copy().t(QStringLiteral("taskDeleted")),
                  {.page = this, .where = "deleteTask"});
}

QCoro::Task<> SettingsRoutineCard::resetRoutine() {
    if (resetting_) {
        co_return;
    }
    resetting_ = true;
    const QPointer<SettingsRoutineCard> self(this);
    core::AppState& state = scope_.state;
    const bool confirmed = co_await confirmRoutineReset(this, scope_.assets, state.copy());
    if (self == nullptr) {
        co_return;
    }
    if (!confirmed) {
        resetting_ = false;
        co_return;
    }
    startSaveWithFeedback(state, [&state] { return state.resetRoutine(); },
                          {.page = this,
                           .where = "resetRoutine",
                           .button = reset_,
                           .doneKey = QStringLiteral("routineReset"),
                           .finished = [this](bool) { resetting_ = false; }});
}

}  // namespace mirelo::ui
