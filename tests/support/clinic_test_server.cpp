/*
 * Runs real loopback servers inside the test process, so client code can be exercised over actual
 * sockets. A request arrives on an httplib worker thread, is recorded, may wait while its path is
 * held, and is then answered with whatever the current responder returns. The test thread steers
 * this through the public methods, which share one mutex and one condition variable with the
 * workers. A second, much simpler server listens on a bare socket and leaves its clients waiting.
 */
#include "support/clinic_test_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace mirelo::test {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which bytes above 127 can be.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Header names are stored in lower case, so lowering the queried name makes the lookup
// case-insensitive, as HTTP requires.
bool SeenRequest::hasHeader(const std::string& name) const {
    return headers.count(lower(name)) > 0;
}

// An absent header and an empty one both give an empty string; hasHeader tells them apart. When a
// header was repeated, one of its values is returned.
std::string SeenRequest::header(const std::string& name) const {
    const auto it = headers.find(lower(name));
    return it == headers.end() ? std::string() : it->second;
}

CannedAnswer jsonAnswer(int status, const std::string& json) {
    return CannedAnswer{.status = status, .body = QByteArray::fromStdString(json)};
}

// The code is pasted in unescaped, so it must not contain quotes or backslashes. The status
// appears twice, as the HTTP status and inside the body: 403 gives "data":{"status":403}.
CannedAnswer wordpressError(int status, const std::string& code) {
    return jsonAnswer(status, R"({"code":")" + code +
                                  R"(","message":"Refused.","data":{"status":)" +
                                  std::to_string(status) + "}}");
}

// Shared between the test thread and the workers. The mutex guards the responder, the record, the
// hold fields and the stopping flag; port and https are set during construction and read without
// it.
struct ClinicTestServer::State {
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    int port = 0;
    bool https = false;

    mutable std::mutex mutex;
    std::condition_variable wake;
    Responder responder = [](const SeenRequest&) { return CannedAnswer{}; };
    std::vector<SeenRequest> seen;
    bool held = false;
    std::string heldPath;
    bool stopping = false;

    // Runs on a worker thread, possibly several at once, so a responder that touches shared data
    // needs its own locking.
    void handle(const httplib::Request& request, httplib::Response& response) {
        SeenRequest record{.method = request.method, .path = request.path, .body = request.body};
        for (const auto& [name, value] : request.headers) {
            record.headers.emplace(lower(name), value);
        }
        Responder respond;
        {
            std::unique_lock lock(mutex);
            // Recorded before the wait, so a test can see that a held request has arrived. The
            // wait gives up the mutex, which lets other requests and the test go on meanwhile.
            seen.push_back(record);
            wake.wait(lock, [&] {
                return !held || stopping || (!heldPath.empty() && heldPath != record.path);
            });
            // Copied after the wait, so a responder installed during a hold answers the held
            // request. Calling the copy outside the lock lets it use methods such as requests()
            // without deadlock.
            respond = responder;
        }
        const CannedAnswer answer = respond(record);
        if (answer.delay.count() > 0) {
            std::unique_lock lock(mutex);
            // The predicate looks at stopping alone, so a release() does not shorten the delay but
            // destruction does.
            wake.wait_for(lock, answer.delay, [this] { return stopping; });
        }
        response.status = answer.status;
        for (const auto& [name, value] : answer.headers) {
            response.set_header(name, value);
        }
        if (answer.cutShort) {
            const std::string half = answer.body.left(answer.body.size() / 2).toStdString();
            // Announces the full length but delivers half: a body of 10 bytes is declared as 10
            // and 5 are sent. The lambda owns its copy because httplib calls it after handle has
            // returned.
            response.set_content_provider(
                static_cast<size_t>(answer.body.size()), answer.contentType,
                [half](size_t, size_t, httplib::DataSink& sink) {
                    sink.write(half.data(), half.size());
                    return false;  // ends the connection with the rest owed
                });
        } else if (answer.chunked) {
            const QByteArray body = answer.body;
            response.set_chunked_content_provider(
                answer.contentType, [body](size_t offset, httplib::DataSink& sink) {
                    // httplib passes the offset reached so far, and the provider is called again
                    // until it reports done. A body of 150000 bytes goes out as 65536, 65536 and
                    // 18928 bytes; an empty one is done on the first call.
                    constexpr size_t kChunk = 64 * 1024;
                    const size_t size = static_cast<size_t>(body.size());
                    if (offset >= size) {
                        sink.done();
                        return true;
                    }
                    // False once the client has gone: the answer ends there.
                    return sink.write(body.constData() + offset, std::min(kChunk, size - offset));
                });
        } else if (!answer.contentType.empty()) {
            response.set_content(answer.body.constData(), static_cast<size_t>(answer.body.size()),
                                 answer.contentType);
        } else {
            // Assigned directly because set_content would also set a Content-Type header.
            response.body = answer.body.toStdString();
        }
    }

    // Needs the server object to exist already. Other methods, such as PUT, have no handler here,
    // so httplib answers them itself and they are not recorded.
    void start() {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            handle(request, response);
        };
        // Stopping waits for idle kept-alive connections: keep that short.
        server->set_keep_alive_timeout(1);
        server->Get(".*", handler);
        server->Post(".*", handler);
        // Binding before the thread starts makes the port known to the constructor's caller and
        // lets the system pick a free one, so servers can run side by side.
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        // Returning earlier could let a short-lived test call stop() before the server is
        // listening, leaving the destructor's join waiting.
        while (!server->is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

ClinicTestServer::ClinicTestServer() : state_(std::make_unique<State>()) {
    state_->server = std::make_unique<httplib::Server>();
    state_->start();
}

ClinicTestServer::ClinicTestServer(const QString& certificateFile, const QString& keyFile)
    : state_(std::make_unique<State>()) {
    // SSLServer takes over behind the plain Server pointer, so start() and the request handling
    // are the same for both schemes.
    state_->server = std::make_unique<httplib::SSLServer>(certificateFile.toLocal8Bit().constData(),
                                                          keyFile.toLocal8Bit().constData());
    state_->https = true;
    state_->start();
}

// The order matters: held and delayed workers must be woken first, since the listening thread ends
// after its workers do and join() would otherwise hang on them.
ClinicTestServer::~ClinicTestServer() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    state_->server->stop();
    state_->thread.join();
}

QString ClinicTestServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2")
        .arg(state_->https ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(state_->port);
}

int ClinicTestServer::port() const {
    return state_->port;
}

void ClinicTestServer::respond(Responder responder) {
    std::lock_guard lock(state_->mutex);
    state_->responder = std::move(responder);
}

// One hold exists at a time, and a later call replaces the path of an earlier one. Requests
// already past the wait are not affected.
void ClinicTestServer::hold(const std::string& path) {
    std::lock_guard lock(state_->mutex);
    state_->held = true;
    state_->heldPath = path;
}

void ClinicTestServer::release() {
    {
        std::lock_guard lock(state_->mutex);
        state_->held = false;
    }
    state_->wake.notify_all();
}

// A request still held loses its entry too and is not recorded again once released.
void ClinicTestServer::forget() {
    std::lock_guard lock(state_->mutex);
    state_->seen.clear();
}

// Returns a snapshot taken under the lock, so the caller can walk it while further requests
// arrive.
std::vector<SeenRequest> ClinicTestServer::requests() const {
    std::lock_guard lock(state_->mutex);
    return state_->seen;
}

// Compares the whole path exactly, without the query string, which httplib splits off. Matches
// keep their order of arrival.
std::vector<SeenRequest> ClinicTestServer::requestsTo(const std::string& path) const {
    std::vector<SeenRequest> matching;
    for (const SeenRequest& request : requests()) {
        if (request.path == path) {
            matching.push_back(request);
        }
    }
    return matching;
}

// The zeroed address asks for port 0, meaning any free port, so getsockname has to follow bind to
// learn which one was given.
SilentTestServer::SilentTestServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The kernel completes each handshake from the backlog; nobody ever reads.
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(socket_, 16) != 0 ||
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("the silent test server could not listen");
    }
    // The kernel reports the port in network byte order; baseUrl needs it in host order.
    port_ = ntohs(address.sin_port);
}

SilentTestServer::~SilentTestServer() {
    if (socket_ >= 0) {
        ::close(socket_);
    }
}

QString SilentTestServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(port_);
}

}  // namespace mirelo::test
