#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace mirelo::core {

// The one source of "now": microseconds since 1970-01-01 UTC, read once per use so that an id
// and the timestamp written with it agree.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual qint64 nowMicros() const = 0;
    QDateTime now() const;
};

class SystemClock final : public Clock {
  public:
    qint64 nowMicros() const override;
};

}  // namespace mirelo::core
