/*
 * Shows the day's progress as a bar and the next task as a row below it. The two setters do not
 * depend on each other and can be called in either order. Each looks its texts up in the copy it
 * is given, so calling both again retitles the card in another language.
 */
#include "ui/routine/routine_overview_card.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include "core/copy_text.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {
namespace {

constexpr int kBarHeight = 10;

}  // namespace

RoutineOverviewCard::RoutineOverviewCard(const AppAssets& assets, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      assets_(assets),
      title_(new SectionTitle()),
      bar_(new QProgressBar()),
      next_(new InfoRow(assets, QStringLiteral("play_arrow"), QString(), QString())) {
    setObjectName(QStringLiteral("routineOverview"));
    bar_->setObjectName(QStringLiteral("dayProgress"));
    next_->setObjectName(QStringLiteral("nextTaskRow"));
    title_->setWordWrap(true);
    // Makes the bar's value a percentage. QProgressBar ignores values outside its range.
    bar_->setRange(0, 100);
    bar_->setTextVisible(false);
    bar_->setFixedHeight(kBarHeight);
    body()->setSpacing(metrics::spaceXl);
    body()->addWidget(title_);
    body()->addWidget(bar_);
    body()->addWidget(next_);
}

void RoutineOverviewCard::setProgress(int percent, const core::CopyText& copy) {
    const QString title = copy.t(QStringLiteral("todaysRoutine"));
    title_->setText(title);
    bar_->setValue(percent);
    // The bar shows no text, so this name is what tells a screen reader what it measures.
    bar_->setAccessibleName(title);
}

void RoutineOverviewCard::setNextTask(const std::optional<core::TaskItem>& task,
                                      const core::CopyText& copy) {
    next_->setTitle(copy.t(QStringLiteral("nextTask")));
    next_->setBody(task ? task->title(copy) + QStringLiteral(" - ") + task->time
                        : copy.t(QStringLiteral("noTasksToday")));
    // showsTask_ starts without a value, which differs from both true and false, so the first call
    // sets the icon. Later calls change it only when a task appears or the last one goes.
    if (showsTask_ != task.has_value()) {
        showsTask_ = task.has_value();
        next_->setIcon(assets_.icon(
            task ? QStringLiteral("play_arrow") : QStringLiteral("task_alt"), colors::primary));
    }
}

}  // namespace mirelo::ui
