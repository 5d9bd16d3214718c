/*
 * Forwards the state's clinic operations to two services that share one API client: linking goes
 * straight to the link service, while status checks and uploads pass through the sync service.
 */
#include "clinic/clinic_server_gateway.h"

namespace mirelo::clinic {

// The sync service is built from linkService_, so that member must stay declared before
// syncService_.
ClinicServerGateway::ClinicServerGateway(const QString& baseUrl, core::TokenStore& tokenStorage,
                                         std::chrono::milliseconds requestTimeLimit)
    : linkService_(std::make_unique<WordPressApiService>(baseUrl, requestTimeLimit), tokenStorage),
      syncService_(linkService_) {}

QCoro::Task<core::ClinicLinkResult> ClinicServerGateway::linkPatient(bool consent, QString email,
                                                                     QString linkCode) {
    co_return co_await linkService_.linkPatient(consent, email, linkCode);
}

QCoro::Task<core::ClinicLinkStatus> ClinicServerGateway::validateLink() {
    co_return co_await syncService_.validateLink();
}

QCoro::Task<> ClinicServerGateway::send(core::SyncQueueItem item) {
    co_await syncService_.send(std::move(item));
}

ClinicServerGatewayFactory::ClinicServerGatewayFactory(core::TokenStore& tokenStorage,
                                                       std::chrono::milliseconds requestTimeLimit)
    : tokenStorage_(tokenStorage), requestTimeLimit_(requestTimeLimit) {}

// Each call builds a new client for the address given; all gateways share the factory's token
// store by reference, so it must outlive them.
std::unique_ptr<core::ClinicGateway> ClinicServerGatewayFactory::create(const QString& baseUrl) {
    return std::make_unique<ClinicServerGateway>(baseUrl, tokenStorage_, requestTimeLimit_);
}

}  // namespace mirelo::clinic
