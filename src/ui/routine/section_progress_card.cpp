/*
 * Stacks a progress row for each entry of core::kRoutineSections under a title and hands every row
 * the whole day's list, from which it picks its own tasks.
 */
#include "ui/routine/section_progress_card.h"

#include <QVBoxLayout>

#include "core/copy_text.h"
#include "core/routine_sections.h"
#include "ui/routine/section_progress.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {

SectionProgressCard::SectionProgressCard(QWidget* parent)
    : AppCard(nullptr, {}, parent), title_(new SectionTitle()) {
    setObjectName(QStringLiteral("sectionProgressCard"));
    title_->setWordWrap(true);
    body()->setSpacing(metrics::spaceXl);
    body()->addWidget(title_);
    // Has to loop by reference: each row keeps a reference to its section, and one to a loop copy
    // would dangle.
    for (const core::RoutineSection& section : core::kRoutineSections) {
        auto* progress = new SectionProgress(section);
        body()->addWidget(progress);
        // The list does not own the rows; the card's layout gives them their parent.
        sections_.append(progress);
    }
}

void SectionProgressCard::setDayTasks(const QList<core::TaskItem>& dayTasks,
                                      const core::CopyText& copy) {
    title_->setText(copy.t(QStringLiteral("progressBySection")));
    for (SectionProgress* section : sections_) {
        section->setDayTasks(dayTasks, copy);
    }
}

}  // namespace mirelo::ui
