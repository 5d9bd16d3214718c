/*
 * Shows one task and turns clicks and menu choices into signals that carry its id. A click on the
 * row is passed to the check box, whose toggled signal makes the request, so mouse and keyboard
 * share one path. Updates come the other way through setTask, with that signal blocked so that
 * they do not return as requests.
 */
#include "ui/routine/task_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>

#include "core/copy_text.h"
#include "core/task_item.h"
#include "ui/routine/task_texts.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/menu_button.h"

namespace mirelo::ui {

// The class declares texts_ before title_ and meta_, so it already exists when its two labels are
// fetched here.
TaskRow::TaskRow(const AppAssets& assets, QWidget* parent)
    : QWidget(parent),
      assets_(assets),
      check_(new AppCheckBox(QString(), this)),
      texts_(new TaskTexts(this)),
      title_(texts_->titleLabel()),
      meta_(texts_->metaLabel()),
      status_(new IconView(QIcon(), metrics::iconSize, this)),
      menu_(new MenuButton(assets.icon(QStringLiteral("more_vert"), colors::onSurfaceVariant),
                           this)) {
    setObjectName(QStringLiteral("taskRow"));
    setCursor(Qt::PointingHandCursor);
    check_->setObjectName(QStringLiteral("taskCheck"));
    status_->setObjectName(QStringLiteral("taskStatus"));
    menu_->setObjectName(QStringLiteral("taskMenuButton"));

    edit_ = menu_->entries()->addAction(
        assets.icon(QStringLiteral("edit"), colors::onSurfaceVariant), QString());
    delete_ = menu_->entries()->addAction(
        assets.icon(QStringLiteral("delete"), colors::onSurfaceVariant), QString());
    edit_->setObjectName(QStringLiteral("editTaskAction"));
    delete_->setObjectName(QStringLiteral("deleteTaskAction"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, metrics::spaceXs, 0, metrics::spaceXs);
    row->setSpacing(metrics::spaceMd);
    row->addWidget(check_, 0, Qt::AlignVCenter);
    row->addWidget(texts_, 1);
    row->addWidget(status_, 0, Qt::AlignVCenter);
    row->addWidget(menu_, 0, Qt::AlignVCenter);

    // Whatever ticks the box (a click, a key, an assistive technology) ticks the task.
    connect(check_, &QCheckBox::toggled, this, [this] { emit toggleRequested(taskId_); });
    // The id is read when the signal fires, not when it is connected, so the connections stay
    // right after setTask gives the row another task.
    connect(edit_, &QAction::triggered, this, [this] { emit editRequested(taskId_); });
    connect(delete_, &QAction::triggered, this, [this] { emit deleteRequested(taskId_); });
}

void TaskRow::setTask(const core::TaskItem& task, const core::CopyText& copy) {
    // The box may show a tick the state refused (a failed save): that is put right too.
    if (shownTask_ == task && shownLanguage_ == copy.languageCode() &&
        check_->isChecked() == task.completed) {
        return;
    }
    // shownTask_ starts empty and an empty optional equals no task, so the first call always gets
    // here.
    showTask(task, copy);
    shownTask_ = task;
    shownLanguage_ = copy.languageCode();
}

void TaskRow::showTask(const core::TaskItem& task, const core::CopyText& copy) {
    taskId_ = task.id;
    texts_->showTask(task, copy);
    const QString title = title_->text();
    const QString meta = meta_->text();
    {
        // Without the blocker, setChecked would emit toggled and ask for a toggle the user never
        // made.
        const QSignalBlocker quiet(check_);
        check_->setChecked(task.completed);
    }
    check_->setAccessibleName(title);
    check_->setAccessibleDescription(meta);
    const QString tools = copy.t(QStringLiteral("routineTools"));
    menu_->setTooltipText(tools);
    // Every row has one: the name says whose it is.
    menu_->setAccessibleName(
        copy.t(QStringLiteral("controlFor"),
               {{QStringLiteral("control"), tools}, {QStringLiteral("item"), title}}));
    edit_->setText(copy.t(QStringLiteral("edit")));
    delete_->setText(copy.t(QStringLiteral("delete")));

    // ticked_ starts as false, so a first task that is not completed looks unchanged; the icon,
    // still null, lets it through to get its first icon and style.
    if (ticked_ != task.completed || status_->icon().isNull()) {
        ticked_ = task.completed;
        title_->setProperty("ticked", ticked_);
        // Qt does not apply property selectors of a style sheet again when a property changes;
        // unpolishing and polishing makes it do so.
        title_->style()->unpolish(title_);
        title_->style()->polish(title_);
        status_->setIcon(
            ticked_
                ? assets_.icon(QStringLiteral("check_circle"), colors::primary, IconVariant::filled)
                : assets_.icon(QStringLiteral("radio_button_unchecked"), colors::mutedText));
    }
}

void TaskRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // QWidget ignores a press by default. It would then go on to the parent, and this row
        // would not receive the matching release.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TaskRow::mouseReleaseEvent(QMouseEvent* event) {
    // The release is delivered here even when the pointer has left the row; letting go outside
    // cancels the click, as on a button.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        // click() goes through the box's own toggled signal, and does nothing while the box is
        // disabled.
        check_->click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace mirelo::ui
