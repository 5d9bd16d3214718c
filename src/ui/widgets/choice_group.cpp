/*
 * Holds a list of checkable buttons to one choice. A toggled signal leads to buttonToggled(),
 * which settles the buttons through check() and then emits chosen; setChosen() uses check() too,
 * but without the signal. Both raise quiet_ first, so the toggles that check() causes do not come
 * back as new choices. Arrow keys, caught by the event filter, end in setChecked() on another
 * button and so take the same path as a click.
 */
#include "ui/widgets/choice_group.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include "ui/widgets/choice_accessible.h"

namespace mirelo::ui {
namespace {

constexpr char kChoiceProperty[] = "mireloChoice";

}  // namespace

bool isChoiceButton(const QObject* button) {
    return button != nullptr && button->property(kChoiceProperty).toBool();
}

ChoiceGroup::ChoiceGroup(QObject* parent) : QObject(parent) {
    installChoiceAccessibility();
}

void ChoiceGroup::addButton(QAbstractButton* button) {
    // Set before any screen reader asks for the button, so it is made a radio button.
    button->setProperty(kChoiceProperty, true);
    button->setCheckable(true);
    button->installEventFilter(this);
    buttons_.append(button);
    connect(button, &QAbstractButton::toggled, this,
            [this, button](bool checked) { buttonToggled(button, checked); });
    updateTabStop();
}

void ChoiceGroup::clear() {
    // A deleted button leaves a null entry behind, so the other buttons keep their index; the
    // loops over the list test for null for that reason.
    for (const QPointer<QAbstractButton>& button : std::as_const(buttons_)) {
        if (button != nullptr) {
            button->disconnect(this);
            button->removeEventFilter(this);
        }
    }
    buttons_.clear();
    chosen_ = -1;
}

void ChoiceGroup::setChosen(int index) {
    quiet_ = true;
    check(index);
    quiet_ = false;
}

void ChoiceGroup::check(int index) {
    // An index outside the list means no choice: with three buttons, both 3 and -1 store -1 and
    // uncheck them all.
    chosen_ = index >= 0 && index < buttons_.size() ? index : -1;
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        if (buttons_.at(i) != nullptr) {
            buttons_.at(i)->setChecked(i == chosen_);
        }
    }
    updateTabStop();
}

void ChoiceGroup::buttonToggled(QAbstractButton* button, bool checked) {
    if (quiet_) {
        return;
    }
    const int index = static_cast<int>(buttons_.indexOf(button));
    if (!checked && index != chosen_) {
        return;
    }
    // Unchecking the chosen button (pressing it again) keeps it chosen.
    quiet_ = true;
    // With button 0 chosen, a click on button 2 arrives here as checked: check(2) unchecks button
    // 0 quietly, and chosen(2) is emitted once, after quiet_ is down again.
    check(index);
    quiet_ = false;
    emit chosen(index);
}

void ChoiceGroup::updateTabStop() {
    const int stop = chosen_ >= 0 ? chosen_ : 0;
    for (qsizetype i = 0; i < buttons_.size(); ++i) {
        QAbstractButton* button = buttons_.at(i);
        if (button == nullptr || button->focusPolicy() == Qt::NoFocus) {
            continue;
        }
        // ClickFocus takes a button out of the Tab order but still lets a click or setFocus()
        // reach it.
        button->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

bool ChoiceGroup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    int step = 0;
    if (key == Qt::Key_Right || key == Qt::Key_Down) {
        step = 1;
    } else if (key == Qt::Key_Left || key == Qt::Key_Up) {
        step = -1;
    }
    const int from = static_cast<int>(buttons_.indexOf(static_cast<QAbstractButton*>(watched)));
    if (step == 0 || from < 0 || buttons_.size() < 2) {
        return QObject::eventFilter(watched, event);
    }
    auto* at = static_cast<QWidget*>(watched);
    // Left and Right follow the reading direction; Up and Down do not change.
    if (at->layoutDirection() == Qt::RightToLeft && (key == Qt::Key_Right || key == Qt::Key_Left)) {
        step = -step;
    }
    const int count = static_cast<int>(buttons_.size());
    int next = from;
    do {
        // Adding count keeps the index from going negative: with four buttons, a step of -1 from 0
        // gives (0 - 1 + 4) % 4 = 3. The loop stops at the starting button when no other one is
        // usable.
        next = (next + step + count) % count;
    } while (next != from && (buttons_.at(next) == nullptr || !buttons_.at(next)->isEnabled() ||
                              buttons_.at(next)->isHidden()));
    if (next != from) {
        buttons_.at(next)->setFocus(Qt::TabFocusReason);
        buttons_.at(next)->setChecked(true);
    }
    // The key is consumed even if the choice stayed put, so QAbstractButton's own arrow-key
    // navigation does not run as well.
    return true;
}

}  // namespace mirelo::ui
