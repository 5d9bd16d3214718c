#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/detached_task.h"
#include "ui/app_root.h"
#include "ui/session_preferences_store.h"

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

// The app as a person starts it, over a sample document, at the fixed moment, shown at one size.
class SampleApp {
  public:
    SampleApp(const QString& document, Size size)
        : root_({.preferences = &written(preferences_, document), .clock = &clock_}) {
        root_.resize(size.width, size.height);
        root_.show();
        settle();
    }

    mirelo::ui::AppRoot& root() { return root_; }

  private:
    static mirelo::ui::SessionPreferencesStore& written(
        mirelo::ui::SessionPreferencesStore& preferences, const QString& document) {
        mirelo::core::startDetached(
            preferences.write(QString::fromLatin1(mirelo::core::AppState::kDocumentKey), document),
            "write sample");
        return preferences;
    }

    FixedClock clock_;
    mirelo::ui::SessionPreferencesStore preferences_;
    mirelo::ui::AppRoot root_;
};

}  // namespace shot_setup
