#include "ui/theme/keyboard_focus_marker.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyle>
#include <QWidget>

#include "ui/theme/focus_mark.h"
#include "ui/theme/focus_ring.h"

namespace mirelo::ui {
namespace {

bool isModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

// Text fields show the focus by their own thicker border, for every kind of input.
bool showsFocusByItsBorder(const QWidget& widget) {
    return qobject_cast<const QLineEdit*>(&widget) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr ||
           qobject_cast<const QComboBox*>(&widget) != nullptr ||
           qobject_cast<const QAbstractScrollArea*>(&widget) != nullptr;
}

// Tab from outside a scrolling page (the app bar, the navigation) does not scroll it: the page
// would keep the focused control out of sight.
void scrollIntoView(QWidget& widget) {
    for (QWidget* ancestor = widget.parentWidget(); ancestor != nullptr;
         ancestor = ancestor->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(ancestor)) {
            area->ensureWidgetVisible(&widget);
        }
    }
}

}  // namespace

KeyboardFocusMarker::KeyboardFocusMarker(QObject* owner) : QObject(owner) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardFocusMarker::~KeyboardFocusMarker() {
    delete ring_;
}

void KeyboardFocusMarker::mark(QWidget& widget, bool keyboard) {
    if (widget.property(kProperty).toBool() != keyboard) {
        widget.setProperty(kProperty, keyboard);
        // Style sheet rules that test a property are only re-read on a new polish.
        widget.style()->unpolish(&widget);
        widget.style()->polish(&widget);
        widget.update();
    }
    if (keyboard) {
        scrollIntoView(widget);
    }
    if (keyboard && widget.focusPolicy() != Qt::NoFocus && !paintsOwnFocusMark(widget) &&
        !showsFocusByItsBorder(widget)) {
        showRing(&widget);
    } else if (ring_ != nullptr && ring_->target() == &widget) {
        showRing(nullptr);
    }
}

void KeyboardFocusMarker::showRing(QWidget* target) {
    if (ring_ == nullptr) {
        if (target == nullptr) {
            return;
        }
        ring_ = new FocusRing();
    }
    ring_->follow(target);
}

bool KeyboardFocusMarker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (!isModifier(key)) {
                keyboardLast_ = true;
            }
            // Tab on a screen with one control keeps the focus where it is, with no focus
            // event: the control that had it without a mark gets it once the key is handled.
            if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        QWidget* focused = QApplication::focusWidget();
                        if (focused != nullptr && !focused->property(kProperty).toBool()) {
                            mark(*focused, true);
                        }
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::TouchBegin:
            keyboardLast_ = false;
            return false;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            break;
        default:
            return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr || widget == ring_) {
        return false;
    }
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    bool keyboard = false;
    if (event->type() == QEvent::FocusIn) {
        switch (reason) {
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
                keyboard = true;
                break;
            case Qt::MouseFocusReason:
                keyboard = false;
                break;
            default:
                // Focus handed back (a closed dialog or menu, a rebuilt screen) keeps the mark
                // for a keyboard user.
                keyboard = keyboardLast_;
                break;
        }
    } else if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        // Losing the focus to a menu or another window only for a while: the mark is hidden
        // with the window and comes back with it.
        if (ring_ != nullptr && ring_->target() == widget) {
            ring_->hide();
        }
        return false;
    }
    mark(*widget, keyboard);
    return false;
}

}  // namespace mirelo::ui
