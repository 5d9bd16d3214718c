#pragma once

#include <QCoreApplication>
#include <QEvent>

#include "support/widget_actions.h"

namespace mirelo::test {

// Lets queued rebuilds, deferred deletes and timers of zero length run. For anything that waits
// on a save or a chain of them, wait with waitUntil for what must follow.
inline void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace mirelo::test
