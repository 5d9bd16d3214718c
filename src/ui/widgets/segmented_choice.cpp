/*
 * Shows a label above a track of segments and reports the value of the segment chosen. The group
 * deals in indexes and segments_ turns them into values, so both have to be filled in the same
 * order, as rebuild() does. setOptions() rebuilds the segments only when the values or their order
 * change, then refreshes the texts and applies the selection. The track's background is painted
 * from this widget's event filter.
 */
#include "ui/widgets/segmented_choice.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/choice_group.h"
#include "ui/widgets/segment_button.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

SegmentedChoice::SegmentedChoice(const AppAssets& assets, QWidget* parent)
    : QWidget(parent),
      assets_(assets),
      label_(new TextLabel(this)),
      track_(new QWidget(this)),
      trackLayout_(new QHBoxLayout(track_)),
      group_(new ChoiceGroup(this)) {
    setStyleRole(*label_, "choiceLabel");
    label_->setWordWrap(true);
    // The segments sit one pixel apart inside the track, so the track's fill shows as their
    // outline and dividers.
    trackLayout_->setContentsMargins(metrics::spaceHairline, metrics::spaceHairline,
                                     metrics::spaceHairline, metrics::spaceHairline);
    trackLayout_->setSpacing(metrics::spaceHairline);
    track_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(metrics::spaceMd);
    layout->addWidget(label_);
    layout->addWidget(track_);

    connect(group_, &ChoiceGroup::chosen, this,
            [this](int index) { emit selectionChanged(segments_.at(index)->value()); });
}

bool SegmentedChoice::eventFilter(QObject* watched, QEvent* event) {
    // The filter runs before the track's own paint handler, and returning true skips that handler.
    // The segments are child widgets with paint events of their own, so they still appear on top.
    if (watched == track_ && event->type() == QEvent::Paint) {
        QPainter painter(track_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(themeColor(colors::outline));
        const qreal radius = track_->height() / 2.0;
        painter.drawRoundedRect(QRectF(track_->rect()), radius, radius);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SegmentedChoice::setLabel(const QString& label) {
    label_->setText(label);
    // A hidden label takes neither height nor spacing in the layout, so the track moves up.
    label_->setVisible(!label.isEmpty());
    track_->setAccessibleName(label);
}

void SegmentedChoice::rebuild(const QList<ChoiceOption>& options) {
    // The group is cleared while its buttons still exist, and the list is emptied before the new
    // segments go in, so the positions in it count from 0 again.
    group_->clear();
    qDeleteAll(segments_);
    segments_.clear();
    const QIcon check = assets_.icon(QStringLiteral("check"), colors::onSecondaryContainer);
    for (qsizetype i = 0; i < options.size(); ++i) {
        auto* segment = new SegmentButton(options.at(i).value, check, track_);
        segment->setObjectName(QStringLiteral("segment-") + options.at(i).value);
        using Position = SegmentButton::Position;
        // A single option is both first and last, so it is tested before either. Two options give
        // first and last, three give first, middle and last.
        segment->setPosition(options.size() == 1       ? Position::only
                             : i == 0                  ? Position::first
                             : i == options.size() - 1 ? Position::last
                                                       : Position::middle);
        group_->addButton(segment);
        trackLayout_->addWidget(segment, 1);
        segments_.append(segment);
    }
}

void SegmentedChoice::setOptions(const QList<ChoiceOption>& options, const QString& selected) {
    // Only values are compared, so new labels alone keep the existing buttons. The size test comes
    // first because this form of std::equal() reads as many elements from options_ as there are in
    // options.
    const bool sameValues =
        options.size() == options_.size() &&
        std::equal(options.cbegin(), options.cend(), options_.cbegin(),
                   [](const ChoiceOption& a, const ChoiceOption& b) { return a.value == b.value; });
    if (!sameValues) {
        rebuild(options);
    }
    options_ = options;
    // Whether rebuilt or kept, there is now exactly one segment for each option, in the same
    // order.
    for (qsizetype i = 0; i < options.size(); ++i) {
        segments_.at(i)->setText(options.at(i).label);
        segments_.at(i)->setAccessibleName(options.at(i).label);
    }
    setSelected(selected);
}

void SegmentedChoice::setSelected(const QString& value) {
    // A value outside the options leaves none marked.
    int index = -1;
    // The loop does not stop at a match, so of two equal values the last one is marked.
    for (qsizetype i = 0; i < segments_.size(); ++i) {
        if (segments_.at(i)->value() == value) {
            index = static_cast<int>(i);
        }
    }
    group_->setChosen(index);
}

QString SegmentedChoice::selected() const {
    const int index = group_->chosenIndex();
    // With nothing chosen the index is negative and must not reach segments_.
    return index >= 0 ? segments_.at(index)->value() : QString();
}

}  // namespace mirelo::ui
