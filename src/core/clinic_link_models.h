#pragma once

#include <QString>
#include <optional>

#include "core/json_support.h"

namespace mirelo::core {

// Answer of the clinic's status request.
struct ClinicLinkStatus {
    bool linked = false;
    std::optional<qint64> patientId;
    QString patientName;
    // "patient_email" where the server gives it: how a patient without a number is told apart.
    QString patientEmail;
    QString clinic = QStringLiteral("Orvane");
    QString status = QStringLiteral("not_linked");

    static ClinicLinkStatus notLinked() { return {}; }
    // Wrong JSON types throw JsonTypeError; `linked` is true only for the boolean true.
    static ClinicLinkStatus fromJson(const Json& object);
    bool operator==(const ClinicLinkStatus&) const = default;
};

// Answer of the link request.
struct ClinicLinkResult {
    bool success = false;
    QString token;
    std::optional<qint64> patientId;

    static ClinicLinkResult fromJson(const Json& object);
    bool operator==(const ClinicLinkResult&) const = default;
};

}  // namespace mirelo::core
