#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

#include "clinic/http_exchange.h"
#include "core/clinic_link_models.h"
#include "core/json_support.h"

namespace mirelo::clinic {

// The clinic server's REST interface. One instance owns one HTTP client (made with the first
// request, from the HTTP plug-in); certificate checks stay on and redirects are never followed, so
// the bearer token only reaches the configured server.
// Failures: WordPressApiException for a status outside 2xx or an answer that is not a JSON object,
// the JSON parser's parse_error for an answer that is not JSON (WordPressApiException with code 0
// too for an answer body over kAnswerBodyLimit), ClinicNetworkException for no
// answer within the limit or no answer at all, ClinicAnswerDecodingException, JsonTypeError.
class WordPressApiService {
  public:
    static constexpr std::chrono::milliseconds kRequestTimeLimit{15000};
    // Far above any real answer; a larger one fails as a malformed answer.
    static constexpr qint64 kAnswerBodyLimit = 256LL * 1024;
    static constexpr const char* kNamespacePath = "/wp-json/ov-mirelo/v1";

    explicit WordPressApiService(QString baseUrl,
                                 std::chrono::milliseconds timeLimit = kRequestTimeLimit);

    const QString& baseUrl() const { return baseUrl_; }

    QCoro::Task<core::ClinicLinkResult> linkPatient(QString email, QString linkCode);
    QCoro::Task<core::ClinicLinkStatus> me(QString token);
    QCoro::Task<> sendEvent(QString clientEventId, QString eventType, core::Json eventData,
                            QString token);
    QCoro::Task<> sendRoutine(QString routineTitle, core::Json routineData, bool isActive,
                              QString token);
    QCoro::Task<> sendCheckIn(core::Json payload, QString token);

  private:
    struct Answer {
        int statusCode = 0;
        QByteArray body;
        QByteArray contentType;
    };

    QUrl _endpoint(const QString& path) const;
    HttpCall _call(HttpCall::Method method, const QString& path, const QString& token) const;
    QCoro::Task<Answer> _postJson(core::Json payload, QString path, QString token = {});
    QCoro::Task<Answer> _get(QString path, QString token);
    QCoro::Task<Answer> _send(HttpCall call);
    static void _ensureSuccess(const Answer& answer);
    static core::Json _decodeBody(const QString& text);

    QString baseUrl_;
    std::chrono::milliseconds timeLimit_;
    std::unique_ptr<HttpExchange> http_;
};

}  // namespace mirelo::clinic
