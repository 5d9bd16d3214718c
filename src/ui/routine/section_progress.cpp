/*
 * Counts one section's completed tasks and shows them as a fraction and a bar. setDayTasks() takes
 * the whole day's list, filters it down to this section and rewrites the texts and the bar from
 * the result.
 */
#include "ui/routine/section_progress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "core/copy_text.h"
#include "ui/routine/today_figures.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kBarHeight = 8;

}  // namespace

// section_ is a reference, so the section passed in must outlive the widget.
SectionProgress::SectionProgress(const core::RoutineSection& section, QWidget* parent)
    : QWidget(parent),
      section_(section),
      title_(new TextLabel(this)),
      count_(new TextLabel(this)),
      bar_(new QProgressBar(this)) {
    setObjectName(QStringLiteral("sectionProgress-") + QLatin1String(section.id));
    setStyleRole(*title_, "progressTitle");
    setStyleRole(*count_, "progressCount");
    title_->setWordWrap(true);
    title_->setTextFormat(Qt::PlainText);
    count_->setObjectName(QStringLiteral("sectionCount"));
    bar_->setTextVisible(false);
    bar_->setFixedHeight(kBarHeight);

    auto* heading = new QHBoxLayout();
    heading->setSpacing(metrics::spaceLg);
    // The stretch gives the title the spare width, so a long one wraps while the count stays at
    // the top right.
    heading->addWidget(title_, 1);
    heading->addWidget(count_, 0, Qt::AlignRight | Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(metrics::spaceMd);
    column->addLayout(heading);
    column->addWidget(bar_);
}

void SectionProgress::setDayTasks(const QList<core::TaskItem>& dayTasks,
                                  const core::CopyText& copy) {
    const QList<core::TaskItem> tasks = sectionTasks(dayTasks, QString::fromLatin1(section_.id));
    setVisible(!tasks.isEmpty());
    // Leaving here also avoids a range of 0 to 0, which QProgressBar shows as a busy indicator.
    if (tasks.isEmpty()) {
        return;
    }
    const auto total = static_cast<int>(tasks.size());
    const auto ticked = static_cast<int>(std::count_if(
        tasks.cbegin(), tasks.cend(), [](const core::TaskItem& task) { return task.completed; }));
    const QString title = copy.t(QString::fromLatin1(section_.titleKey));
    title_->setText(title);
    count_->setText(QStringLiteral("%1/%2").arg(ticked).arg(total));
    // The range goes first because a value outside the current one is ignored: going from 2 tasks
    // to 5 with 4 ticked, the 4 would be lost. The count then reads "4/5".
    bar_->setRange(0, total);
    bar_->setValue(ticked);
    bar_->setAccessibleName(title);
}

}  // namespace mirelo::ui
