/*
 * Builds the labels of one check-in once and refills them on each showCheckIn, so the same entry
 * can later show another check-in. The chips are made and filled by walking metricLooks, which
 * ties their order to that table.
 */
#include "ui/progress/check_in_history_entry.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/progress/evolution_chart_data.h"
#include "ui/progress/evolution_texts.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The label is made without a parent; the layout it is added to gives it one.
QLabel* plainLabel(const char* role) {
    auto* label = new TextLabel();
    setStyleRole(*label, role);
    // Notes are the person's own text, never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

CheckInHistoryEntry::CheckInHistoryEntry(QWidget* parent)
    : QWidget(parent),
      date_(plainLabel("historyDate")),
      mood_(plainLabel("body")),
      note_(plainLabel("mutedBody")) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(metrics::spaceMd);

    auto* row = new QHBoxLayout();
    row->setSpacing(metrics::spaceLg);
    date_->setObjectName(QStringLiteral("historyDate"));
    date_->setWordWrap(true);
    mood_->setObjectName(QStringLiteral("historyMood"));
    mood_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The date takes all the spare width and wraps within it, while the mood keeps to the width it
    // needs at the right.
    row->addWidget(date_, 1);
    row->addWidget(mood_, 0, Qt::AlignTop);
    layout->addLayout(row);

    auto* chipRow = new QWidget();
    auto* chipLayout = new FlowLayout(chipRow, metrics::spaceMd, metrics::spaceMd);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    for (const MetricLook& look : metricLooks()) {
        QLabel* chip = plainLabel("valueChip");
        chip->setObjectName(QStringLiteral("historyChip%1").arg(static_cast<int>(look.metric)));
        chipLayout->addWidget(chip);
        // Chips are stored in table order but looked up by the metric's enum value in showCheckIn,
        // so the two orders must stay the same.
        chips_.append(chip);
    }
    layout->addWidget(chipRow);

    note_->setObjectName(QStringLiteral("historyNote"));
    note_->setWordWrap(true);
    // Lets the note be selected with the mouse for copying, without making it editable.
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(note_);

    auto* divider = new QFrame();
    setStyleRole(*divider, "divider");
    layout->addSpacing(metrics::spaceXs);
    layout->addWidget(divider);
}

void CheckInHistoryEntry::showCheckIn(const core::EvolutionCheckIn& checkIn) {
    date_->setText(evolution_texts::weekdayAndDate(checkIn.date));
    mood_->setText(checkIn.moodLabel);
    for (const MetricLook& look : metricLooks()) {
        // The prefix is stored as UTF-8 bytes and needs decoding; energy, for instance, gives
        // \"Energia: \" followed by the check-in's own label.
        chips_.at(static_cast<int>(look.metric))
            ->setText(QString::fromUtf8(look.valuePrefix) + metricLabel(checkIn, look.metric));
    }
    note_->setText(checkIn.note);
    // Trimming serves the test only: a note of spaces is hidden, while any other note is shown
    // with its spacing as written. Setting visibility each time also brings the label back when a
    // reused entry gets a note again.
    note_->setVisible(!checkIn.note.trimmed().isEmpty());
}

}  // namespace mirelo::ui
