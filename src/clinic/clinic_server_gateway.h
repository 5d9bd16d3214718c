#pragma once

#include <chrono>

#include "clinic/clinic_link_service.h"
#include "clinic/pro_sync_service.h"
#include "core/clinic_gateway.h"

namespace mirelo::clinic {

// The clinic server for one operation of the state: a fresh client, link service and upload
// mapping, dropped when the operation ends.
class ClinicServerGateway final : public core::ClinicGateway {
  public:
    ClinicServerGateway(const QString& baseUrl, core::TokenStore& tokenStorage,
                        std::chrono::milliseconds requestTimeLimit);

    QCoro::Task<core::ClinicLinkResult> linkPatient(bool consent, QString email,
                                                    QString linkCode) override;
    QCoro::Task<core::ClinicLinkStatus> validateLink() override;
    QCoro::Task<> send(core::SyncQueueItem item) override;

  private:
    ClinicLinkService linkService_;
    ProSyncService syncService_;
};

// Builds a ClinicServerGateway for the address the state holds at the moment of each use.
class ClinicServerGatewayFactory final : public core::ClinicGatewayFactory {
  public:
    explicit ClinicServerGatewayFactory(
        core::TokenStore& tokenStorage,
        std::chrono::milliseconds requestTimeLimit = WordPressApiService::kRequestTimeLimit);

    std::unique_ptr<core::ClinicGateway> create(const QString& baseUrl) override;

  private:
    core::TokenStore& tokenStorage_;
    std::chrono::milliseconds requestTimeLimit_;
};

}  // namespace mirelo::clinic
