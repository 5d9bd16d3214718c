/*
 * Shows one stored copy as two wrapping texts beside a restore button. setCopy fills the texts and
 * keeps the copy, and a click emits the one kept last, so setCopy has to run before a click means
 * anything.
 */
#include "ui/settings/state_copy_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/data/copy_texts.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"

namespace mirelo::ui {

StateCopyRow::StateCopyRow(QWidget* parent)
    : QWidget(parent),
      title_(new QLabel()),
      summary_(new QLabel()),
      restore_(makeButton(ButtonKind::outlined, QString())) {
    setObjectName(QStringLiteral("stateCopyRow"));
    title_->setObjectName(QStringLiteral("copyTitle"));
    summary_->setObjectName(QStringLiteral("copySummary"));
    restore_->setObjectName(QStringLiteral("restoreCopyButton"));
    setStyleRole(*title_, "infoRowTitle");
    setStyleRole(*summary_, "mutedBody");
    title_->setWordWrap(true);
    summary_->setWordWrap(true);

    auto* texts = new QVBoxLayout();
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(metrics::space2xs);
    texts->addWidget(title_);
    texts->addWidget(summary_);
    auto* row = new QHBoxLayout(this);
    // Leaves the mark's offset plus its width free at the right, so a focus mark around the button
    // fits inside the row.
    const int markRoom = metrics::focusMarkOffset + metrics::focusMarkWidth;
    row->setContentsMargins(0, metrics::spaceXs, markRoom, metrics::spaceXs);
    row->setSpacing(metrics::spaceLg);
    row->addLayout(texts, 1);
    row->addWidget(restore_, 0, Qt::AlignVCenter);
    // copy_ is read at the click, so a row given another copy needs no new connection.
    connect(restore_, &QPushButton::clicked, this, [this] { emit restoreRequested(copy_); });
}

// The row keeps neither summary nor lookup; after a change of language it has to be called again.
void StateCopyRow::setCopy(const core::StateCopyInfo& copy, const core::DocumentSummary& summary,
                           const core::CopyText& lookup) {
    copy_ = copy;
    title_->setText(copyMomentText(copy.takenAt, lookup) + QStringLiteral(" · ") +
                    copyKindText(copy.kind, lookup));
    summary_->setText(copySummaryText(summary, lookup));
    restore_->setText(lookup.t(QStringLiteral("restoreCopy")));
    // Which copy the button restores, for a screen reader reaching it by Tab.
    restore_->setAccessibleName(restore_->text());
    restore_->setAccessibleDescription(title_->text());
}

}  // namespace mirelo::ui
