#pragma once

#include <qcoro/qcorotask.h>

#include "core/clinic_link_models.h"
#include "core/json_support.h"
#include "core/sync_queue_item.h"

namespace mirelo::clinic {

class ClinicLinkService;

// Turns one upload queue item into the matching request of the clinic server.
class ProSyncService {
  public:
    explicit ProSyncService(ClinicLinkService& linkService);

    QCoro::Task<core::ClinicLinkStatus> validateLink();
    QCoro::Task<> send(core::SyncQueueItem item);

    // A copy of the value when it is a JSON object, otherwise an empty object.
    static core::Json _map(const core::Json& value);

  private:
    ClinicLinkService& linkService_;
};

}  // namespace mirelo::clinic
