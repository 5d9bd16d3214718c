/*
 * Lays out two texts beside a switch and makes the whole tile a click target for it. The switch
 * holds the only on/off state: a click on the tile is passed to it, and its toggled signal is
 * forwarded as the tile's own. Values set from code go through setOn, which keeps that signal
 * quiet.
 */
#include "ui/widgets/switch_tile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

SwitchTile::SwitchTile(QWidget* parent)
    : QWidget(parent), title_(new TextLabel()), body_(new TextLabel()), switch_(new AppSwitch()) {
    setCursor(Qt::PointingHandCursor);
    setStyleRole(*title_, "infoRowTitle");
    setStyleRole(*body_, "infoRowBody");
    for (QLabel* label : {title_, body_}) {
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);
    }
    // With a buddy set, an '&' in the title marks a mnemonic, and TextLabel then leaves the
    // drawing to QLabel.
    title_->setBuddy(switch_);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(metrics::space2xs);
    texts->addWidget(title_);
    texts->addWidget(body_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(metrics::spaceLg);
    row->addLayout(texts, 1);
    row->addWidget(switch_, 0, Qt::AlignVCenter);

    connect(switch_, &AppSwitch::toggled, this, &SwitchTile::toggled);
}

void SwitchTile::setTexts(const QString& title, const QString& body) {
    title_->setText(title);
    body_->setText(body);
    switch_->setAccessibleName(title);
    switch_->setAccessibleDescription(body);
}

void SwitchTile::setOn(bool on) {
    // Blocks every signal of the switch until the scope ends, so listeners connected directly to
    // control() hear nothing either.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(on);
}

bool SwitchTile::isOn() const {
    return switch_->isChecked();
}

void SwitchTile::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the tile before releasing cancels the click.
    if (event->button() == Qt::LeftButton && isEnabled() &&
        rect().contains(event->position().toPoint())) {
        switch_->click();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

}  // namespace mirelo::ui
