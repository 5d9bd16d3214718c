/*
 * Stacks two wrapping labels and fills them from a task; the time is shown as stored, while title
 * and schedule are resolved through the given texts, so a change of language needs another
 * showTask call.
 */
#include "ui/routine/task_texts.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/copy_text.h"
#include "core/task_item.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

TaskTexts::TaskTexts(QWidget* parent)
    : QWidget(parent), title_(new TextLabel(this)), meta_(new TextLabel(this)) {
    title_->setObjectName(QStringLiteral("taskTitle"));
    meta_->setObjectName(QStringLiteral("taskMeta"));
    setStyleRole(*title_, "taskTitle");
    setStyleRole(*meta_, "taskMeta");
    for (QLabel* label : {title_, meta_}) {
        label->setWordWrap(true);
        // QLabel otherwise guesses the format, and a title that contains tags would be drawn as
        // rich text.
        label->setTextFormat(Qt::PlainText);
    }
    auto* texts = new QVBoxLayout(this);
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(metrics::space2xs);
    texts->addWidget(title_);
    texts->addWidget(meta_);
}

void TaskTexts::showTask(const core::TaskItem& task, const core::CopyText& copy) {
    title_->setText(task.title(copy));
    meta_->setText(task.time + QStringLiteral(" - ") + task.scheduleSummary(copy));
}

}  // namespace mirelo::ui
