#pragma once

#include <QList>
#include <QWidget>

#include "core/routine_sections.h"
#include "core/task_item.h"

class QLabel;
class QProgressBar;

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

// One section's share of the day: its title with "ticked/total" at the right, over a progress
// bar. Hidden while the section has no task today.
class SectionProgress : public QWidget {
    Q_OBJECT

  public:
    explicit SectionProgress(const core::RoutineSection& section, QWidget* parent = nullptr);

    void setDayTasks(const QList<core::TaskItem>& dayTasks, const core::CopyText& copy);

    QLabel* titleLabel() const { return title_; }
    QLabel* countLabel() const { return count_; }
    QProgressBar* bar() const { return bar_; }

  private:
    const core::RoutineSection& section_;
    QLabel* title_;
    QLabel* count_;
    QProgressBar* bar_;
};

}  // namespace mirelo::ui
