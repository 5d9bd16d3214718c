#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mirelo::test {

// What a test server saw of one request.
struct SeenRequest {
    std::string method;
    std::string path;
    std::string body;
    std::multimap<std::string, std::string> headers;

    bool hasHeader(const std::string& name) const;
    std::string header(const std::string& name) const;
};

// How it answers: a status, raw body bytes and a content type ("" sends no Content-Type).
struct CannedAnswer {
    int status = 200;
    QByteArray body = QByteArrayLiteral("{}");
    std::string contentType = "application/json; charset=UTF-8";
    std::chrono::milliseconds delay{0};
    std::multimap<std::string, std::string> headers;
    // Sends the headers and half of the body, then closes the connection.
    bool cutShort = false;
    // Sends the body in chunks, without saying its length first.
    bool chunked = false;
};

CannedAnswer jsonAnswer(int status, const std::string& json);
// The body WordPress sends for a refused request.
CannedAnswer wordpressError(int status, const std::string& code);

// A real HTTP (or HTTPS) server on 127.0.0.1 in the test process, on its own threads. Each
// request is answered by the responder; everything seen is recorded.
class ClinicTestServer {
  public:
    using Responder = std::function<CannedAnswer(const SeenRequest&)>;

    ClinicTestServer();
    // HTTPS with the given PEM files.
    ClinicTestServer(const QString& certificateFile, const QString& keyFile);
    ~ClinicTestServer();
    ClinicTestServer(const ClinicTestServer&) = delete;
    ClinicTestServer& operator=(const ClinicTestServer&) = delete;

    QString baseUrl() const;
    int port() const;
    void respond(Responder responder);
    // Holds back the answers to `path` (every path when empty) until release(); a held request
    // is recorded before it waits.
    void hold(const std::string& path = {});
    void release();
    void forget();

    std::vector<SeenRequest> requests() const;
    std::vector<SeenRequest> requestsTo(const std::string& path) const;

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// A server on 127.0.0.1 that takes connections and never reads or answers a byte.
class SilentTestServer {
  public:
    SilentTestServer();
    ~SilentTestServer();
    SilentTestServer(const SilentTestServer&) = delete;
    SilentTestServer& operator=(const SilentTestServer&) = delete;

    QString baseUrl() const;

  private:
    int socket_ = -1;
    int port_ = 0;
};

}  // namespace mirelo::test
