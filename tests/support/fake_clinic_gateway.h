#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/clinic_gateway.h"

namespace mirelo::test {

// One recorded call of a fake gateway.
struct LinkCall {
    bool consent = false;
    QString email;
    QString linkCode;
};

// The clinic server as the fake gateways see it: what it answers and what it was asked.
// Every answer is given at once, so an upload run started without waiting has finished by the
// time the operation that started it returns.
struct FakeClinicServer {
    // Answers
    bool linked = true;
    // Whom the status answer names.
    std::optional<qint64> mePatientId;
    QString mePatientEmail;
    core::ClinicLinkResult linkResult{
        .success = true, .token = QStringLiteral("token-1"), .patientId = 42};
    // Called before each answer; throw from it to make that request fail.
    std::function<void()> onValidate;
    std::function<void(const core::SyncQueueItem&)> onSend;
    std::function<void(const LinkCall&)> onLink;

    // Record
    QStringList baseUrls;
    int validateCalls = 0;
    QList<core::SyncQueueItem> sent;
    QList<LinkCall> links;
};

class FakeClinicGateway final : public core::ClinicGateway {
  public:
    explicit FakeClinicGateway(FakeClinicServer& server) : server_(server) {}

    QCoro::Task<core::ClinicLinkResult> linkPatient(bool consent, QString email,
                                                    QString linkCode) override {
        const LinkCall call{consent, email, linkCode};
        server_.links.append(call);
        if (server_.onLink) {
            server_.onLink(call);
        }
        co_return server_.linkResult;
    }

    QCoro::Task<core::ClinicLinkStatus> validateLink() override {
        ++server_.validateCalls;
        if (server_.onValidate) {
            server_.onValidate();
        }
        core::ClinicLinkStatus status;
        status.linked = server_.linked;
        status.patientId = server_.mePatientId;
        status.patientEmail = server_.mePatientEmail;
        status.status = server_.linked ? QStringLiteral("linked") : QStringLiteral("not_linked");
        co_return status;
    }

    QCoro::Task<> send(core::SyncQueueItem item) override {
        server_.sent.append(item);
        if (server_.onSend) {
            server_.onSend(item);
        }
        co_return;
    }

  private:
    FakeClinicServer& server_;
};

class FakeClinicGatewayFactory final : public core::ClinicGatewayFactory {
  public:
    explicit FakeClinicGatewayFactory(FakeClinicServer& server) : server_(server) {}

    std::unique_ptr<core::ClinicGateway> create(const QString& baseUrl) override {
        server_.baseUrls.append(baseUrl);
        return std::make_unique<FakeClinicGateway>(server_);
    }

  private:
    FakeClinicServer& server_;
};

}  // namespace mirelo::test
