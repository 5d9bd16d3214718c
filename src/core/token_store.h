#pragma once

#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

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
