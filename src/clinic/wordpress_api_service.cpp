/*
 * Turns each clinic operation into one HTTP request and reports failures as exceptions. The public
 * methods build the payload, _call adds address, token and limits, _send runs the exchange, and
 * _ensureSuccess checks the status before a body is decoded. linkPatient and me turn the answer
 * into a model, while the send methods need only the status. All requests of an instance share one
 * HTTP client.
 */
#include "clinic/wordpress_api_service.h"

#include <QRegularExpression>

#include "clinic/answer_text.h"
#include "clinic/clinic_transport_exceptions.h"
#include "clinic/http_exchange_loader.h"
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
    // dump() gives compact UTF-8 and throws if a string in the payload is not valid UTF-8.
    return QByteArray::fromStdString(payload.dump());
}

}  // namespace

WordPressApiService::WordPressApiService(QString baseUrl, std::chrono::milliseconds timeLimit)
    : baseUrl_(std::move(baseUrl)), timeLimit_(timeLimit) {}

QUrl WordPressApiService::_endpoint(const QString& path) const {
    static const QRegularExpression trailingSlashes(QStringLiteral("/+$"));
    QString base = baseUrl_;
    // Keeps the joint free of double slashes, as kNamespacePath brings its own: a base ending in
    // "/site//" is cut to "/site", and with "/me" the path becomes
    // "/site/wp-json/ov-mirelo/v1/me".
    base.remove(trailingSlashes);
    return QUrl(base + QLatin1String(kNamespacePath) + path);
}

HttpCall WordPressApiService::_call(HttpCall::Method method, const QString& path,
                                    const QString& token) const {
    HttpCall call;
    call.method = method;
    call.url = _endpoint(path);
    // linkPatient passes no token, so its request carries no bearer authorization.
    if (!token.isEmpty()) {
        call.authorization = QByteArrayLiteral("Bearer ") + token.toUtf8();
    }
    call.timeLimit = timeLimit_;
    call.answerLimit = kAnswerBodyLimit;
    return call;
}

// The parameters are taken by value so that the coroutine's frame owns them while the request is
// under way; references could dangle across the suspension.
QCoro::Task<WordPressApiService::Answer> WordPressApiService::_postJson(Json payload, QString path,
                                                                        QString token) {
    HttpCall call = _call(HttpCall::Method::post, path, token);
    call.contentType = kJsonContentType;
    call.body = encodeBody(payload);
    Answer answer = co_await _send(std::move(call));
    _ensureSuccess(answer);
    co_return answer;
}

QCoro::Task<WordPressApiService::Answer> WordPressApiService::_get(QString path, QString token) {
    Answer answer = co_await _send(_call(HttpCall::Method::get, path, token));
    _ensureSuccess(answer);
    co_return answer;
}

QCoro::Task<WordPressApiService::Answer> WordPressApiService::_send(HttpCall call) {
    // Made on the first request. If loading fails, http_ stays null and the next request tries
    // again.
    if (!http_) {
        http_ = newHttpExchange();
        if (!http_) {
            throw ClinicNetworkException(
                QStringLiteral("The app's network part (mirelo_http) could not be loaded"), false);
        }
    }
    // timeLimit_ is read after this suspension, so the service has to outlive a request in flight.
    const HttpAnswer answer = co_await http_->exchange(std::move(call));
    switch (answer.outcome) {
        case HttpAnswer::Outcome::tooLarge:
            // Code 0 is no HTTP status: it marks an answer that is unusable whatever its status
            // was. _decodeBody uses it in the same way.
            throw core::WordPressApiException(0);
        case HttpAnswer::Outcome::timedOut:
            // The flag is true only for a timeout; the other two network failures here pass false.
            throw ClinicNetworkException(
                QStringLiteral("The clinic server did not answer within %1 ms")
                    .arg(timeLimit_.count()),
                true);
        case HttpAnswer::Outcome::failed:
            throw ClinicNetworkException(answer.failure, false);
        case HttpAnswer::Outcome::answered:
            break;
    }
    co_return Answer{
        .statusCode = answer.statusCode, .body = answer.body, .contentType = answer.contentType};
}

void WordPressApiService::_ensureSuccess(const Answer& answer) {
    // A 204 passes, while an unfollowed redirect such as 302 fails with its own status as the
    // code.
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
    // Well-formed JSON such as [] or 42 gets past the parser but has no named fields for the
    // models to read.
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
    // Fixed, with no parameter to change it: every call of linkPatient states consent to the
    // server.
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
    // The returned answer is dropped, so any 2xx counts as delivered even if its body is not JSON.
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
    // The payload goes out as the caller built it; no key is added or checked here.
    co_await _postJson(std::move(payload), kCheckInPath, token);
}

}  // namespace mirelo::clinic
