#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <memory>

#include "clinic/wordpress_api_service.h"
#include "core/clinic_link_models.h"
#include "core/json_support.h"

namespace mirelo::core {
class TokenStore;
}

namespace mirelo::clinic {

// What the app asks of the clinic server: links with checked input, keeps the token it receives,
// and puts the stored token on every later request.
class ClinicLinkService {
  public:
    ClinicLinkService(std::unique_ptr<WordPressApiService> api, core::TokenStore& tokenStorage);

    // Refuses bad input before any traffic, in this order: address, code, consent.
    QCoro::Task<core::ClinicLinkResult> linkPatient(bool consent, QString email, QString linkCode);
    // The not-linked status, without a request, when no token is stored.
    QCoro::Task<core::ClinicLinkStatus> getCurrentLinkStatus();
    QCoro::Task<> sendEvent(QString clientEventId, QString eventType, core::Json eventData);
    QCoro::Task<> sendRoutine(QString routineTitle, core::Json routineData, bool isActive);
    QCoro::Task<> sendCheckIn(core::Json payload);

    static bool _isValidEmail(const QString& text);

  private:
    QCoro::Task<QString> _requireToken();

    std::unique_ptr<WordPressApiService> api_;
    core::TokenStore& tokenStorage_;
};

}  // namespace mirelo::clinic
