#pragma once

#include <QByteArray>
#include <cstdlib>
#include <ctime>

namespace mirelo::test {

// Switches the process's local time zone for one test and back; local dates follow at once.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) : previous_(qgetenv("TZ")) { use(zone); }
    ~ScopedTimeZone() { use(previous_.isNull() ? nullptr : previous_.constData()); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    static void use(const char* zone) {
        if (zone == nullptr) {
            unsetenv("TZ");
        } else {
            setenv("TZ", zone, 1);
        }
        tzset();
    }

    QByteArray previous_;
};

}  // namespace mirelo::test
