#pragma once

#include <QString>
#include <optional>

namespace mirelo::clinic {

inline constexpr const char* kClinicBaseUrlVariable = "MIRELO_CLINIC_BASE_URL";

struct ClinicBaseUrlChoice {
    QString url;
    QString warning;  // empty unless an override was refused
};

// The build setting, unless the override names a loopback server (127.0.0.0/8, ::1, localhost)
// over http or https. Any other override is refused, so no environment can send the link token to
// another host.
ClinicBaseUrlChoice chooseClinicBaseUrl(const QString& buildDefault,
                                        const std::optional<QString>& override);

// The address every link and upload goes to in this run, from the build setting and
// MIRELO_CLINIC_BASE_URL; a refused override prints one warning line.
QString resolveClinicBaseUrl();

}  // namespace mirelo::clinic
