/*
 * Turns a plain Return or Enter press on the focused button into a click. An application-wide
 * event filter picks out such presses; a tool button whose menu pops up at once goes to
 * openMenuFromKeyboard, other buttons are clicked with animation. Both ways finish after the
 * filter has returned.
 */
#include "ui/theme/button_key_activation.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QToolButton>
#include <memory>

namespace mirelo::ui {

void openMenuFromKeyboard(QToolButton& button) {
    QMenu* menu = button.menu();
    if (menu == nullptr) {
        return;
    }
    const QPointer<QMenu> guarded(menu);
    // The handler needs its own connection to disconnect itself, so the handle is shared with the
    // lambda and filled in by the connect. It serves one opening only: a later opening by mouse
    // gets no highlight from it.
    auto highlight = std::make_shared<QMetaObject::Connection>();
    *highlight = QObject::connect(menu, &QMenu::aboutToShow, menu, [guarded, highlight] {
        QObject::disconnect(*highlight);
        // After the menu has placed itself; an entry set before that is cleared by the popup.
        QMetaObject::invokeMethod(
            guarded,
            [guarded] {
                // The first usable entry is kept until a checked one replaces it. With a disabled
                // A, a plain B and a checked C, B is chosen first, then C ends the search. With no
                // usable entry the highlight is null.
                QAction* chosen = nullptr;
                for (QAction* action : guarded->actions()) {
                    if (action->isVisible() && action->isEnabled() && !action->isSeparator() &&
                        (chosen == nullptr || action->isChecked())) {
                        chosen = action;
                        if (action->isChecked()) {
                            break;
                        }
                    }
                }
                guarded->setActiveAction(chosen);
            },
            Qt::QueuedConnection);
    });
    // showMenu returns only when the menu has closed, so it is queued to let the key event finish
    // first.
    QMetaObject::invokeMethod(&button, &QToolButton::showMenu, Qt::QueuedConnection);
}

ButtonKeyActivation::ButtonKeyActivation(QObject* owner) : QObject(owner) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool ButtonKeyActivation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad Enter carries KeypadModifier, so that one is ignored; Ctrl+Return and the like pass
    // through untouched.
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button == nullptr || button != QApplication::focusWidget() ||
        qobject_cast<QCheckBox*>(button) != nullptr ||
        qobject_cast<QRadioButton*>(button) != nullptr) {
        return false;
    }
    // Swallowed, not passed on: holding the key clicks once, and a disabled button's press does
    // not reach another handler.
    if (key->isAutoRepeat() || !button->isEnabled()) {
        return true;
    }
    auto* tool = qobject_cast<QToolButton*>(button);
    if (tool != nullptr && tool->menu() != nullptr &&
        tool->popupMode() == QToolButton::InstantPopup) {
        openMenuFromKeyboard(*tool);
    } else {
        button->animateClick();
    }
    return true;
}

}  // namespace mirelo::ui
