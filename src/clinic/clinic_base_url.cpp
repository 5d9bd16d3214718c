#include "clinic/clinic_base_url.h"

#include <QStringList>
#include <QUrl>
#include <QtDebug>

#include "mirelo/build_config.h"

namespace mirelo::clinic {
namespace {

// An IPv4 address in four decimal parts whose first part is 127.
bool isLoopbackIpv4(const QString& host) {
    const QStringList parts = host.split(QLatin1Char('.'));
    if (parts.size() != 4) {
        return false;
    }
    for (const QString& part : parts) {
        bool number = false;
        const int value = part.toInt(&number, 10);
        if (!number || part.isEmpty() || part.size() > 3 || value < 0 || value > 255 ||
            !part.at(0).isDigit()) {
            return false;
        }
    }
    return parts.first().toInt() == 127;
}

// The address a URL's host names, when it is loopback. QUrl has already checked and written an
// IPv6 host in its short form; one that carries an IPv4 address counts as that address.
bool isLoopbackHost(const QString& host) {
    if (host.contains(QLatin1Char(':'))) {
        const QString lower = host.toLower();
        if (lower == QLatin1String("::1")) {
            return true;
        }
        const QString mapped = QStringLiteral("::ffff:");
        return lower.startsWith(mapped) && isLoopbackIpv4(lower.mid(mapped.size()));
    }
    return isLoopbackIpv4(host);
}

bool namesLoopbackServer(const QString& text) {
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        return false;
    }
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
        return true;
    }
    // Parsed here rather than by Qt Network, which the program loads only with its first request.
    return isLoopbackHost(host);
}

}  // namespace

ClinicBaseUrlChoice chooseClinicBaseUrl(const QString& buildDefault,
                                        const std::optional<QString>& override) {
    if (!override || override->isEmpty()) {
        return {.url = buildDefault};
    }
    if (namesLoopbackServer(*override)) {
        return {.url = *override};
    }
    return {.url = buildDefault,
            .warning = QStringLiteral("%1 ignored: only a loopback address (127.0.0.0/8, ::1, "
                                      "localhost) may replace the clinic server %2")
                           .arg(QLatin1String(kClinicBaseUrlVariable), buildDefault)};
}

QString resolveClinicBaseUrl() {
    std::optional<QString> override;
    if (qEnvironmentVariableIsSet(kClinicBaseUrlVariable)) {
        override = qEnvironmentVariable(kClinicBaseUrlVariable);
    }
    const ClinicBaseUrlChoice choice =
        chooseClinicBaseUrl(QString::fromUtf8(config::kDefaultClinicBaseUrl), override);
    if (!choice.warning.isEmpty()) {
        qWarning().noquote() << choice.warning;
    }
    return choice.url;
}

}  // namespace mirelo::clinic
