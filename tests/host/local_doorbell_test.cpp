// The Unix socket beside Qt's; Windows uses Qt's own.
#ifndef _WIN32

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstring>
#include <ctime>
#include <set>

#include "host/folder_instance.h"
#include "host/local_doorbell.h"

namespace mirelo::host {
namespace {

using Claim = FolderInstance::Claim;

const QByteArray kOpen = QByteArrayLiteral("open\n");

QString uniqueName() {
    static int count = 0;
    return QStringLiteral("mirelo-doorbell-test-%1-%2").arg(::getpid()).arg(++count);
}

QString pathOf(const QString& name) {
    return QDir(QDir::tempPath()).filePath(name);
}

// A caller through Qt's own local socket, as the previous version of the program knocks.
bool callQt(QLocalSocket& socket, const QString& name, const QByteArray& sent) {
    socket.connectToServer(name);
    if (!socket.waitForConnected(500)) {
        return false;
    }
    socket.write(sent);
    return sent.isEmpty() || socket.waitForBytesWritten(500);
}

// What a copy killed while listening leaves: a socket file nobody listens on.
void leaveStaleSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray encoded = QFile::encodeName(path);
    std::memcpy(address.sun_path, encoded.constData(), static_cast<size_t>(encoded.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(path));
}

// A doorbell listening under a name of its own, and the lines it heard.
class ListeningDoorbell : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(doorbell_.listen(name_)) << doorbell_.errorString().toStdString();
    }

    const QString name_ = uniqueName();
    LocalDoorbell doorbell_;
    QSignalSpy lines_{&doorbell_, &LocalDoorbell::lineReceived};
};

TEST(LocalDoorbell, ListensAtTheTemporaryFolderForTheUserOnlyAndCleansUp) {
    const QString name = uniqueName();
    const QString path = pathOf(name);
    {
        LocalDoorbell doorbell;
        ASSERT_TRUE(doorbell.listen(name)) << doorbell.errorString().toStdString();
        struct stat made {};
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &made), 0);
        EXPECT_TRUE(S_ISSOCK(made.st_mode));
        EXPECT_EQ(made.st_mode & 0777, 0600u);
        // Nothing left of the private folder it was bound in.
        const QStringList found = QDir::temp().entryList(
            {name + QStringLiteral("*")}, QDir::AllEntries | QDir::System | QDir::Hidden);
        EXPECT_EQ(found.join(QLatin1Char(',')).toStdString(), name.toStdString());
    }
    EXPECT_FALSE(QFile::exists(path));
    LocalDoorbell tooLong;
    EXPECT_FALSE(tooLong.listen(QString(200, QLatin1Char('x'))));
    EXPECT_FALSE(tooLong.errorString().isEmpty());
}

TEST(LocalDoorbell, TakesOverAStaleSocketAndRingsThrough) {
    const QString name = uniqueName();
    leaveStaleSocket(pathOf(name));
    EXPECT_FALSE(LocalDoorbell::ring(name, kOpen, 500));  // nobody answers there

    LocalDoorbell doorbell;
    ASSERT_TRUE(doorbell.listen(name)) << doorbell.errorString().toStdString();
    QSignalSpy lines(&doorbell, &LocalDoorbell::lineReceived);
    EXPECT_TRUE(LocalDoorbell::ring(name, kOpen, 500));
    ASSERT_TRUE(lines.wait(2000));
    EXPECT_EQ(lines.takeFirst().at(0).toByteArray(), kOpen);
}

// Callers that send nothing, half a line, or too long a line hold nothing up: a ring after them
// is heard, and the too-long one is hung up on.
TEST_F(ListeningDoorbell, OddCallersAreIgnoredWithoutHoldingUpTheNext) {
    QLocalSocket silent;
    ASSERT_TRUE(callQt(silent, name_, {}));
    QLocalSocket half;
    ASSERT_TRUE(callQt(half, name_, "op"));
    QLocalSocket tooLong;
    QSignalSpy tooLongGone(&tooLong, &QLocalSocket::disconnected);
    ASSERT_TRUE(callQt(tooLong, name_, QByteArray(LocalDoorbell::kMaxLineBytes + 10, 'x') + "\n"));

    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(LocalDoorbell::ring(name_, "close\n", 500));
    EXPECT_TRUE(LocalDoorbell::ring(name_, kOpen, 500));
    EXPECT_TRUE(tooLongGone.wait(2000));
    while (lines_.count() < 2 && lines_.wait(2000)) {
    }
    EXPECT_LT(took.elapsed(), 1000);
    ASSERT_EQ(lines_.count(), 2);
    std::set<QByteArray> heard{lines_.at(0).at(0).toByteArray(), lines_.at(1).at(0).toByteArray()};
    EXPECT_EQ(heard, (std::set<QByteArray>{"close\n", kOpen}));
    EXPECT_EQ(silent.state(), QLocalSocket::ConnectedState);
}

// Out of descriptors, a caller waits in the queue without the window's thread spinning, and is
// heard once a descriptor is free again.
TEST_F(ListeningDoorbell, ACallerThatCannotBeLetInYetWaitsWithoutSpinning) {
    QLocalSocket caller;
    ASSERT_TRUE(callQt(caller, name_, kOpen));

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    const int lowestFree = ::dup(0);
    ASSERT_GE(lowestFree, 0);
    ::close(lowestFree);
    rlimit none = saved;
    none.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
    const std::clock_t cpuBefore = std::clock();
    EXPECT_FALSE(lines_.wait(300));
    const double cpuMs = 1000.0 * double(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);

    EXPECT_LT(cpuMs, 100.0);
    ASSERT_TRUE(lines_.wait(2000));
    EXPECT_EQ(lines_.at(0).at(0).toByteArray(), kOpen);
}

// A copy built on Qt's local socket and this one reach each other, both ways.
TEST_F(ListeningDoorbell, HearsQtsLocalSocket) {
    QLocalSocket qtCaller;
    ASSERT_TRUE(callQt(qtCaller, name_, kOpen));
    ASSERT_TRUE(lines_.wait(2000));
    EXPECT_EQ(lines_.at(0).at(0).toByteArray(), kOpen);
}

TEST(LocalDoorbell, RingsQtsLocalServer) {
    const QString name = uniqueName();
    QLocalServer qtListener;
    qtListener.setSocketOptions(QLocalServer::UserAccessOption);
    ASSERT_TRUE(qtListener.listen(name));
    EXPECT_TRUE(LocalDoorbell::ring(name, kOpen, 500));
    ASSERT_TRUE(qtListener.hasPendingConnections() || qtListener.waitForNewConnection(2000));
    QLocalSocket* caller = qtListener.nextPendingConnection();
    ASSERT_NE(caller, nullptr);
    while (!caller->canReadLine() && caller->waitForReadyRead(2000)) {
    }
    EXPECT_EQ(caller->readLine(64), kOpen);
}

TEST(FolderInstance, AClaimAfterACrashTakesTheSocketOverAndIsReachable) {
    QTemporaryDir folder;
    const QString path = pathOf(FolderInstance::serverNameFor(folder.path()));
    leaveStaleSocket(path);

    FolderInstance first(folder.path());
    ASSERT_EQ(first.claim(), Claim::first);
    QSignalSpy opened(&first, &FolderInstance::openRequested);
    // Only the one request opens the window.
    EXPECT_TRUE(LocalDoorbell::ring(FolderInstance::serverNameFor(folder.path()), "raise\n", 500));
    FolderInstance second(folder.path());
    EXPECT_EQ(second.claim(), Claim::handedOver);
    EXPECT_TRUE(opened.wait(2000));
    EXPECT_EQ(opened.count(), 1);
}

}  // namespace
}  // namespace mirelo::host

#endif
