#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>

#include "core/clock.h"

// What the screens shown over a sample document share: the moment and the window sizes.
namespace shot_setup {

// Tuesday 4 March 2025, 10:30 local time: the morning done, the day ahead.
class FixedClock final : public mirelo::core::Clock {
  public:
    qint64 nowMicros() const override {
        return QDateTime(QDate(2025, 3, 4), QTime(10, 30)).toMSecsSinceEpoch() * 1000;
    }
};

struct Size {
    int width;
    int height;
};

// The window's own size, and narrow.
inline constexpr Size kSizes[] = {{1280, 720}, {600, 900}};

inline void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace shot_setup
