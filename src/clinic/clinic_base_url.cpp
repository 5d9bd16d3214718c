#include "clinic/clinic_base_url.h"

#include <QHostAddress>
#include <QUrl>
#include <QtDebug>

#include "mirelo/build_config.h"

namespace mirelo::clinic {
namespace {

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
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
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
