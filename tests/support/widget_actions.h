#pragma once

// Acting on widgets as a person would, and waiting for what follows. Header-only: the support
// library itself has no widgets.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QTest>
#include <functional>

#include "support/run_task.h"

namespace mirelo::test {

// Lets queued rebuilds, deferred deletes and timers of zero length run. For anything that waits
// on a save or a chain of them, wait with waitUntil for what must follow.
inline void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace detail {

inline bool isInside(const QWidget* widget, const QWidget* ancestor) {
    for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (at == ancestor) {
            return true;
        }
    }
    return false;
}

// Scrolls every page that holds the control until it shows, as a person would.
inline void scrollIntoView(QWidget& control) {
    for (QWidget* at = control.parentWidget(); at != nullptr; at = at->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(at)) {
            area->ensureWidgetVisible(&control, 0, 0);
        }
    }
    QCoreApplication::processEvents();
}

}  // namespace detail

// Whether a person could click `control` now: shown, enabled, on screen inside its pages, not
// under another widget or behind a modal window.
inline testing::AssertionResult isClickable(QWidget* control) {
    if (control == nullptr) {
        return testing::AssertionFailure() << "no such control";
    }
    const QString name = control->objectName().isEmpty()
                             ? QString::fromLatin1(control->metaObject()->className())
                             : control->objectName();
    if (!control->isVisible()) {
        return testing::AssertionFailure() << qPrintable(name) << " is hidden";
    }
    if (!control->isEnabled()) {
        return testing::AssertionFailure() << qPrintable(name) << " is disabled";
    }
    detail::scrollIntoView(*control);
    const QPoint centre = control->rect().center();
    if (!control->visibleRegion().contains(centre)) {
        return testing::AssertionFailure() << qPrintable(name) << " is out of sight";
    }
    QWidget* window = control->window();
    if (QWidget* modal = QApplication::activeModalWidget();
        modal != nullptr && !detail::isInside(control, modal)) {
        return testing::AssertionFailure() << qPrintable(name) << " is behind the modal window "
                                           << qPrintable(modal->objectName());
    }
    QWidget* top = window->childAt(control->mapTo(window, centre));
    if (top != nullptr && !detail::isInside(top, control)) {
        return testing::AssertionFailure()
               << qPrintable(name) << " is covered by " << top->metaObject()->className() << " "
               << qPrintable(top->objectName());
    }
    return testing::AssertionSuccess();
}

// Clicks the middle of `control` with the mouse; refuses (and clicks nothing) when a person
// could not. Use as ASSERT_TRUE(test::click(button)).
inline testing::AssertionResult click(QWidget* control) {
    testing::AssertionResult clickable = isClickable(control);
    if (clickable) {
        QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    }
    return clickable;
}

}  // namespace mirelo::test
