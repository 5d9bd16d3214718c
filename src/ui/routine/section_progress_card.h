#pragma once

#include <QList>

#include "core/task_item.h"
#include "ui/widgets/app_card.h"

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

class SectionProgress;
class SectionTitle;

// "Progress by section": one SectionProgress per section of the day, in section order.
class SectionProgressCard : public AppCard {
    Q_OBJECT

  public:
    explicit SectionProgressCard(QWidget* parent = nullptr);

    void setDayTasks(const QList<core::TaskItem>& dayTasks, const core::CopyText& copy);
    const QList<SectionProgress*>& sections() const { return sections_; }

  private:
    SectionTitle* title_;
    QList<SectionProgress*> sections_;
};

}  // namespace mirelo::ui
