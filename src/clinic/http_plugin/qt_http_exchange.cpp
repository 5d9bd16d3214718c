#include "clinic/http_plugin/qt_http_exchange.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScopeGuard>

#include "clinic/http_plugin/capped_answer_body.h"
#include "clinic/http_plugin/finished_reply.h"

namespace mirelo::clinic {
namespace {

// Errors below 200 are the transport's own (connection, TLS, proxy); from 200 on Qt only
// classifies an HTTP status that did arrive.
bool isTransportError(QNetworkReply::NetworkError error) {
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

}  // namespace

QtHttpExchange::QtHttpExchange() : client_(new QNetworkAccessManager) {
    client_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

void QtHttpExchange::LaterDeleter::operator()(QObject* object) const {
    // The manager and its replies may still be busy further up the stack, or in the connection
    // thread: Qt lets them go once it is done.
    object->deleteLater();
}

// Qt's transfer timeout only measures silence; this limit covers the whole exchange.
QCoro::Task<HttpAnswer> QtHttpExchange::exchange(HttpCall call) {
    QNetworkRequest request(call.url);
    // A redirect would carry the bearer header to whatever host it names.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    if (!call.authorization.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Authorization"), call.authorization);
    }
    if (!call.contentType.isEmpty()) {
        request.setRawHeader(QByteArrayLiteral("Content-Type"), call.contentType);
    }
    QNetworkReply* reply = call.method == HttpCall::Method::post ? client_->post(request, call.body)
                                                                 : client_->get(request);
    const auto release = qScopeGuard([reply] { reply->deleteLater(); });
    auto* body = new CappedAnswerBody(reply, call.answerLimit);
    const bool timedOut = co_await FinishedReply(reply, call.timeLimit);

    HttpAnswer answer;
    if (body->exceeded()) {
        answer.outcome = HttpAnswer::Outcome::tooLarge;
        co_return answer;
    }
    if (timedOut) {
        answer.outcome = HttpAnswer::Outcome::timedOut;
        co_return answer;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || isTransportError(reply->error())) {
        answer.outcome = HttpAnswer::Outcome::failed;
        answer.failure = reply->errorString();
        co_return answer;
    }
    answer.outcome = HttpAnswer::Outcome::answered;
    answer.statusCode = status.toInt();
    answer.body = body->take();
    answer.contentType = reply->rawHeader(QByteArrayLiteral("Content-Type"));
    co_return answer;
}

}  // namespace mirelo::clinic
