/*
 * Lays out one routine task as a row of handle, texts and two buttons, and turns clicks into
 * signals that carry the task's id. A row can be given another task at any time: setTask replaces
 * the id, the texts and the buttons' names together, and skips the work when neither task nor
 * language has changed.
 */
#include "ui/settings/routine_tool_row.h"

#include <QHBoxLayout>
#include <QLabel>

#include "core/copy_text.h"
#include "core/task_item.h"
#include "ui/routine/task_texts.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/icon_view.h"

namespace mirelo::ui {

RoutineToolRow::RoutineToolRow(const AppAssets& assets, QWidget* parent)
    : QWidget(parent),
      handle_(new IconView(assets.icon(QStringLiteral("drag_indicator"), colors::mutedText),
                           metrics::iconSize)),
      texts_(new TaskTexts()),
      edit_(new IconButton(assets.icon(QStringLiteral("edit"), colors::onSurfaceVariant))),
      delete_(new IconButton(assets.icon(QStringLiteral("delete"), colors::onSurfaceVariant))) {
    setObjectName(QStringLiteral("routineToolRow"));
    handle_->setObjectName(QStringLiteral("dragHandle"));
    edit_->setObjectName(QStringLiteral("editTaskButton"));
    delete_->setObjectName(QStringLiteral("deleteTaskButton"));
    auto* row = new QHBoxLayout(this);
    // Room at the end for the focus mark round the last button.
    const int markRoom = metrics::focusMarkOffset + metrics::focusMarkWidth;
    row->setContentsMargins(0, metrics::spaceXs, markRoom, metrics::spaceXs);
    row->setSpacing(metrics::spaceMd);
    row->addWidget(handle_, 0, Qt::AlignVCenter);
    // The only stretch factor in the row: the texts take the spare width and the buttons stay at
    // the end.
    row->addWidget(texts_, 1);
    row->addWidget(edit_, 0, Qt::AlignVCenter);
    row->addWidget(delete_, 0, Qt::AlignVCenter);

    // The id is read at the click, not captured here, so a row given another task asks for the one
    // it shows now. Before the first setTask the id is empty.
    connect(edit_, &IconButton::clicked, this, [this] { emit editRequested(taskId_); });
    connect(delete_, &IconButton::clicked, this, [this] { emit deleteRequested(taskId_); });
}

void RoutineToolRow::setTask(const core::TaskItem& task, const core::CopyText& copy) {
    // shown_ starts without a value and so equals no task, which makes the first call fill the
    // row. The language is compared too, because the same task needs new texts after a language
    // change.
    if (shown_ == task && shownLanguage_ == copy.languageCode()) {
        return;
    }
    shown_ = task;
    shownLanguage_ = copy.languageCode();
    taskId_ = task.id;
    texts_->showTask(task, copy);
    // Read back from the label, so it must come after showTask; earlier it would still be the
    // previous task's title.
    const QString title = texts_->titleLabel()->text();
    // Every row has the two: the names say which task each acts on.
    const auto nameFor = [&copy, &title](IconButton& button, const char* key) {
        const QString action = copy.t(QLatin1String(key));
        button.setTooltipText(action);
        button.setAccessibleName(
            copy.t(QStringLiteral("controlFor"),
                   {{QStringLiteral("control"), action}, {QStringLiteral("item"), title}}));
    };
    nameFor(*edit_, "editTask");
    nameFor(*delete_, "deleteTask");
}

QLabel* RoutineToolRow::titleLabel() const {
    return texts_->titleLabel();
}

QLabel* RoutineToolRow::metaLabel() const {
    return texts_->metaLabel();
}

}  // namespace mirelo::ui
