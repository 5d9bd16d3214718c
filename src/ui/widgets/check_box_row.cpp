/*
 * Pairs a check box without text with a wrapping label, and turns a left click on the label into a
 * click on the box. The label's mouse events pass through eventFilter(), so the label needs no
 * class of its own.
 */
#include "ui/widgets/check_box_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

CheckBoxRow::CheckBoxRow(QWidget* parent)
    : QWidget(parent), box_(new AppCheckBox(QString(), this)), label_(new TextLabel(this)) {
    setStyleRole(*label_, "body");
    label_->setWordWrap(true);
    label_->setTextFormat(Qt::PlainText);
    label_->setBuddy(box_);
    label_->setCursor(Qt::PointingHandCursor);
    label_->installEventFilter(this);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(
        metrics::spaceXs);  // the box already keeps room around its square for its state layer
    // Keeps the box beside the first line when the text wraps.
    row->addWidget(box_, 0, Qt::AlignTop);
    row->addWidget(label_, 1);
}

void CheckBoxRow::setText(const QString& text) {
    label_->setText(text);
    // The box has no text of its own to be read out.
    box_->setAccessibleName(text);
}

bool CheckBoxRow::eventFilter(QObject* watched, QEvent* event) {
    // Acts on release, and only inside the label, so dragging off before letting go cancels the
    // click as on a button.
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && box_->isEnabled() &&
        label_->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        // click() toggles the box and emits its signals just as a press on the box does.
        box_->click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace mirelo::ui
