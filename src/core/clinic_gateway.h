#pragma once

#include <qcoro/qcorotask.h>
#include <QString>
#include <memory>

#include "core/clinic_link_models.h"
#include "core/sync_queue_item.h"

namespace mirelo::core {

// What the state needs from the clinic server for one operation: link, check the link, send one
// queue item. Failures are thrown (WordPressApiException and the other clinic exceptions, or
// network errors).
class ClinicGateway {
  public:
    virtual ~ClinicGateway() = default;
    virtual QCoro::Task<ClinicLinkResult> linkPatient(bool consent, QString email,
                                                      QString linkCode) = 0;
    virtual QCoro::Task<ClinicLinkStatus> validateLink() = 0;
    virtual QCoro::Task<> send(SyncQueueItem item) = 0;
};

// Builds a fresh gateway for the given server address on every use; nothing is cached.
class ClinicGatewayFactory {
  public:
    virtual ~ClinicGatewayFactory() = default;
    virtual std::unique_ptr<ClinicGateway> create(const QString& baseUrl) = 0;
};

}  // namespace mirelo::core
