#pragma once

#include <optional>

#include "core/task_item.h"
#include "ui/widgets/app_card.h"

class QProgressBar;

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class InfoRow;
class SectionTitle;

// "Today's routine": how much of the day is done, and the next task (or that none is left).
class RoutineOverviewCard : public AppCard {
    Q_OBJECT

  public:
    explicit RoutineOverviewCard(const AppAssets& assets, QWidget* parent = nullptr);

    void setProgress(int percent, const core::CopyText& copy);
    void setNextTask(const std::optional<core::TaskItem>& task, const core::CopyText& copy);

    QProgressBar* bar() const { return bar_; }
    InfoRow* nextTaskRow() const { return next_; }

  private:
    const AppAssets& assets_;
    SectionTitle* title_;
    QProgressBar* bar_;
    InfoRow* next_;
    std::optional<bool> showsTask_;
};

}  // namespace mirelo::ui
