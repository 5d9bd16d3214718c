#pragma once

#include <QDateTime>

#include "core/clock.h"

namespace mirelo::test {

// A clock that stands still until a test moves it.
class FakeClock final : public core::Clock {
  public:
    explicit FakeClock(qint64 micros = 0) : micros_(micros) {}
    // Local wall-clock time in the test time zone.
    static qint64 microsAt(int year, int month, int day, int hour = 12, int minute = 0,
                           int second = 0, int micro = 0) {
        const QDateTime local(QDate(year, month, day), QTime(hour, minute, second));
        return local.toMSecsSinceEpoch() * 1000 + micro;
    }

    qint64 nowMicros() const override { return micros_; }
    void set(qint64 micros) { micros_ = micros; }
    void setLocal(int year, int month, int day, int hour = 12, int minute = 0) {
        micros_ = microsAt(year, month, day, hour, minute);
    }
    void advanceMicros(qint64 micros) { micros_ += micros; }

  private:
    qint64 micros_;
};

}  // namespace mirelo::test
