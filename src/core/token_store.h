#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <optional>

namespace mirelo::core {

// Where the clinic link token is kept; never the state document.
class TokenStore {
  public:
    virtual ~TokenStore() = default;
    virtual QCoro::Task<std::optional<QString>> readClinicToken() = 0;
    virtual QCoro::Task<> saveClinicToken(QString token) = 0;
    virtual QCoro::Task<> clearClinicToken() = 0;
};

}  // namespace mirelo::core
