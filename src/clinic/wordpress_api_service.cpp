#include "clinic/wordpress_api_service.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QScopeGuard>

#include "clinic/answer_text.h"
#include "clinic/capped_answer_body.h"
#include "clinic/clinic_transport_exceptions.h"
#include "clinic/finished_reply.h"
#include "core/clinic_exceptions.h"

namespace mirelo::clinic {
namespace {

using core::Json;

const QByteArray kJsonContentType = QByteArrayLiteral("application/json; charset=utf-8");
const QString kLinkPatientPath = QStringLiteral("/link-patient");
const QString kMePath = QStringLiteral("/me");
const QString kEventPath = QStringLiteral("/event");
const QString kRoutinePath = QStringLiteral("/routine");
const QString kCheckInPath = QStringLiteral("/checkin");

QByteArray encodeBody(const Json& payload) {
    return QByteArray::fromStdString(payload.dump());
}

// Errors below 200 are the transport's own (connection, TLS, proxy); from 200 on Qt only
// classifies an HTTP status that did arrive.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

}  // namespace

WordPressApiService::WordPressApiService(QString baseUrl, std::chrono::milliseconds timeLimit)
    : baseUrl_(std::move(baseUrl)), timeLimit_(timeLimit), client_(new QNetworkAccessManager) {
    client_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void WordPressApiService::LaterDeleter::operator()(QObject* object) const {
    // The manager and its replies may still be busy further up the stack, or in the connection
    // thread: Qt lets them go once it is done.
    object->deleteLater();
}

QUrl WordPressApiService::_endpoint(const QString& path) const {
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    QString base = baseUrl_;
    base.remove(trailingSlashes);
    return QUrl(base + QLatin1String(kNamespacePath) + path);
}

QNetworkRequest WordPressApiService::_request(const QString& path, const QString& token) const {
    QNetworkRequest request(_endpoint(path));
    // A redirect would carry the bearer header to whatever host it names.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (!token.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Authorization"),
                             QByteArrayLiteral("Bearer ") + token.toUtf8());
    }
    return request;
}

QCoro::Task<WordPressApiService::Answer> WordPressApiService::_postJson(Json payload, QString path,
                                                                        QString token) {
    QNetworkRequest request = _request(path, token);
    request.setRawHeader(QByteArrayLiteral("Content-Type"), kJsonContentType);
    Answer answer = co_await _await(client_->post(request, encodeBody(payload)));
    _ensureSuccess(answer);
    co_return answer;
}

QCoro::Task<WordPressApiService::Answer> WordPressApiService::_get(QString path, QString token) {
    Answer answer = co_await _await(client_->get(_request(path, token)));
    _ensureSuccess(answer);
    co_return answer;
}

// Qt's transfer timeout only measures silence; this limit covers the whole exchange.
QCoro::Task<WordPressApiService::Answer> WordPressApiService::_await(QNetworkReply* reply) {
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    auto* body = new CappedAnswerBody(reply, kAnswerBodyLimit);
    const bool timedOut = co_await FinishedReply(reply, timeLimit_);

    if (body->exceeded()) {
        throw core::WordPressApiException(0);
    }
    if (timedOut) {
        throw ClinicNetworkException(
            QStringLiteral("The clinic server did not answer within %1 ms").arg(timeLimit_.count()),
            true);
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportError(reply->error())) {
        throw ClinicNetworkException(reply->errorString(), false);
    }
    co_return Answer{.statusCode = status.toInt(),
                     .body = body->take(),
                     .contentType = reply->rawHeader(QByteArrayLiteral("Content-Type"))};
}

void WordPressApiService::_ensureSuccess(const Answer& answer) {
    if (answer.statusCode < 200 || answer.statusCode >= 300) {
        throw core::WordPressApiException(answer.statusCode);
    }
}

Json WordPressApiService::_decodeBody(const QString& text) {
    Json decoded;
    try {
        decoded = core::parseDepthBounded(text.toStdString());
    } catch (const Json::parse_error& error) {
        // The parser quotes the text it stopped at, which may be part of a token: keep the
        // error, drop the quote.
        throw Json::parse_error::create(error.id, error.byte,
                                        "the clinic server's answer is not JSON", nullptr);
    } catch (const Json::exception& error) {
        // A number too large to hold, quoted by the parser like a syntax error.
        throw Json::parse_error::create(error.id, 0, "the clinic server's answer is not JSON",
                                        nullptr);
    }
    if (!decoded.is_object()) {
        throw core::WordPressApiException(0);
    }
    return decoded;
}

QCoro::Task<core::ClinicLinkResult> WordPressApiService::linkPatient(QString email,
                                                                     QString linkCode) {
    Json payload = Json::object();
    payload["email"] = core::jsonText(email);
    payload["link_code"] = core::jsonText(linkCode);
    payload["consent_given"] = true;
    const Answer answer = co_await _postJson(payload, kLinkPatientPath);
    co_return core::ClinicLinkResult::fromJson(
        _decodeBody(decodeAnswerText(answer.body, answer.contentType)));
}

QCoro::Task<core::ClinicLinkStatus> WordPressApiService::me(QString token) {
    const Answer answer = co_await _get(kMePath, token);
    co_return core::ClinicLinkStatus::fromJson(
        _decodeBody(decodeAnswerText(answer.body, answer.contentType)));
}

QCoro::Task<> WordPressApiService::sendEvent(QString clientEventId, QString eventType,
                                             Json eventData, QString token) {
    Json payload = Json::object();
    payload["client_event_id"] = core::jsonText(clientEventId);
    payload["event_type"] = core::jsonText(eventType);
    payload["event_data"] = std::move(eventData);
    co_await _postJson(payload, kEventPath, token);
}

QCoro::Task<> WordPressApiService::sendRoutine(QString routineTitle, Json routineData,
                                               bool isActive, QString token) {
    Json payload = Json::object();
    payload["routine_title"] = core::jsonText(routineTitle);
    payload["routine_data"] = std::move(routineData);
    payload["is_active"] = isActive;
    co_await _postJson(payload, kRoutinePath, token);
}

QCoro::Task<> WordPressApiService::sendCheckIn(Json payload, QString token) {
    co_await _postJson(std::move(payload), kCheckInPath, token);
}

}  // namespace mirelo::clinic
