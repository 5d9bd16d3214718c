/*
 * A signal reaches the Qt event loop through a pipe: the handler writes one byte, and a notifier
 * on the read end drains it and emits requested(). The pipe is shared at file level because a
 * signal handler gets no object pointer. If the pipe cannot be made, notifier_ stays null and the
 * signals keep their earlier handling.
 */
#include "host/termination_requests.h"

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <array>
#include <cerrno>
#endif

namespace mirelo::host {

#ifndef _WIN32
namespace {

// Written by the handler, read on the event loop: the only thing a handler may safely do.
std::array<int, 2> wakePipe{-1, -1};

void onSignal(int) {
    // The interrupted code may be about to read errno, which write() can change.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent) {
    if (::pipe(wakePipe.data()) != 0) {
        return;
    }
    // Non-blocking ends keep a full pipe from stalling the handler and let the drain loop stop
    // once the pipe is empty.
    for (const int end : wakePipe) {
        ::fcntl(end, F_SETFD, FD_CLOEXEC);
        ::fcntl(end, F_SETFL, O_NONBLOCK);
    }
    notifier_ = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        // Bytes from several signals that piled up are drained together and give one requested().
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        emit requested();
    });
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationRequests::~TerminationRequests() {
    if (notifier_ == nullptr) {
        return;
    }
    // Handlers go first, so that none can write to a descriptor already closed below.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
    delete notifier_;
    ::close(wakePipe[0]);
    ::close(wakePipe[1]);
    wakePipe = {-1, -1};
}
#else
TerminationRequests::TerminationRequests(QObject* parent) : QObject(parent) {}
TerminationRequests::~TerminationRequests() = default;
#endif

}  // namespace mirelo::host
