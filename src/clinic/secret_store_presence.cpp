/*
 * Decides whether the secret store can be asked, without calling the store itself. On Unix systems
 * other than Apple's it asks the bus daemon whether the service name has an owner and, if not,
 * whether the bus could start the service on demand. Both questions share one deadline, so the
 * second gets only what the first left over. On other platforms the answer is present at once.
 */
#include "clinic/secret_store_presence.h"

#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <qcoro/qcorodbuspendingcall.h>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDeadlineTimer>
#include <QStringList>
#endif

namespace mirelo::clinic {

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
namespace {

const QString kSecretServiceName = QStringLiteral("org.freedesktop.secrets");
const QString kNameHasOwner = QStringLiteral("NameHasOwner");
const QString kListActivatableNames = QStringLiteral("ListActivatableNames");

struct BusAnswer {
    bool answered = false;
    QVariant value;
};

// Asks the bus daemon itself; a call that outlives the deadline comes back as NoReply.
QCoro::Task<BusAnswer> askBus(QDBusConnection bus, const QString& method, const QVariantList& args,
                              QDeadlineTimer deadline) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    // The reference parameters are used up here, before the first suspension.
    call.setArguments(args);
    // With a limit of 2000 ms and 300 ms spent on the first question, the second gets 1700. The
    // floor of 1 keeps out 0 and also -1, which asyncCall takes as a request for its default
    // timeout.
    const int timeoutMs = static_cast<int>(qMax<qint64>(1, deadline.remainingTime()));
    const QDBusMessage reply = co_await bus.asyncCall(call, timeoutMs);
    // A reply without arguments counts as unanswered too, since constFirst() needs a non-empty
    // list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        co_return BusAnswer{};
    }
    co_return BusAnswer{.answered = true, .value = reply.arguments().constFirst()};
}

}  // namespace

QCoro::Task<SecretStoreReach> reachSecretStore(std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        co_return SecretStoreReach::absent;
    }
    const QVariantList ownerArgs{kSecretServiceName};
    const BusAnswer owned = co_await askBus(bus, kNameHasOwner, ownerArgs, deadline);
    if (!owned.answered) {
        co_return deadline.hasExpired() ? SecretStoreReach::tooSlow : SecretStoreReach::absent;
    }
    if (owned.value.toBool()) {
        co_return SecretStoreReach::present;
    }
    // No owner only means that the service is not running now; an activatable one is started by
    // the bus when it is first called.
    const BusAnswer activatable = co_await askBus(bus, kListActivatableNames, {}, deadline);
    if (!activatable.answered) {
        co_return deadline.hasExpired() ? SecretStoreReach::tooSlow : SecretStoreReach::absent;
    }
    co_return activatable.value.toStringList().contains(kSecretServiceName)
        ? SecretStoreReach::present
        : SecretStoreReach::absent;
}

#else

QCoro::Task<SecretStoreReach> reachSecretStore(std::chrono::milliseconds) {
    co_return SecretStoreReach::present;
}

#endif

}  // namespace mirelo::clinic
