#pragma once

#include <qcoro/qcorotask.h>
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtPlugin>
#include <chrono>
#include <memory>

namespace mirelo::clinic {

// One request to the clinic's server, with nothing of the network library in it: the client that
// sends it lives in a plug-in, so the program does not load that library before the first request.
struct HttpCall {
    enum class Method { get, post };
    Method method = Method::get;
    QUrl url;
    QByteArray authorization;  // the whole header value, or empty
    QByteArray contentType;
    QByteArray body;
    std::chrono::milliseconds timeLimit{0};
    qint64 answerLimit = 0;  // bytes
};

struct HttpAnswer {
    enum class Outcome {
        answered,  // a status arrived
        timedOut,  // no whole answer within the time limit
        tooLarge,  // the body is, or says it will be, over the limit
        failed,    // no answer at all: connection, TLS, proxy
    };
    Outcome outcome = Outcome::failed;
    int statusCode = 0;
    QByteArray body;
    QByteArray contentType;
    QString failure;  // the network library's words, for a failed exchange
};

// Sends requests and never follows a redirect, so a bearer token only reaches the server named.
class HttpExchange {
  public:
    virtual ~HttpExchange() = default;
    virtual QCoro::Task<HttpAnswer> exchange(HttpCall call) = 0;
};

// What the plug-in offers.
class HttpExchangeFactory {
  public:
    virtual ~HttpExchangeFactory() = default;
    virtual std::unique_ptr<HttpExchange> create() = 0;
};

}  // namespace mirelo::clinic

#define MIRELO_HTTP_EXCHANGE_FACTORY_IID "com.orvane.mirelo.HttpExchangeFactory/1"
Q_DECLARE_INTERFACE(mirelo::clinic::HttpExchangeFactory, MIRELO_HTTP_EXCHANGE_FACTORY_IID)
