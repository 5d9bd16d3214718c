#include "clinic/secret_service_session.h"

#include <qcoro/qcorodbuspendingcall.h>
#include <QDBusMessage>

#include "clinic/clinic_transport_exceptions.h"
#include "clinic/secret_service_prompt.h"
#include "clinic/secret_service_secret.h"
#include "clinic/secret_store_unreachable.h"

namespace mirelo::clinic {
namespace {

const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
const QString kSessionInterface = QStringLiteral("org.freedesktop.Secret.Session");

// The service, or the bus on its behalf, saying that nobody is there to answer.
bool meansAbsent(const QString& errorName) {
    return errorName == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
           errorName == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

// Qt's coarse reply timers may end a call up to a twentieth of its time early.
bool outranTheDeadline(const QString& errorName, const QDeadlineTimer& deadline,
                       qint64 callTimeoutMs) {
    return errorName == QLatin1String("org.freedesktop.DBus.Error.NoReply") &&
           deadline.remainingTime() <= callTimeoutMs / 20 + 1;
}

}  // namespace

SecretServiceSession::SecretServiceSession(QDBusConnection bus, QDeadlineTimer deadline)
    : bus_(std::move(bus)), deadline_(deadline) {
    SecretServiceSecret::registerWithDBus();
}

SecretServiceSession::~SecretServiceSession() {
    if (isNoObject(path_)) {
        return;
    }
    // Nobody waits for the answer: the service drops the session either way when we leave.
    bus_.asyncCall(QDBusMessage::createMethodCall(QLatin1String(kServiceName), path_.path(),
                                                  kSessionInterface, QStringLiteral("Close")));
}

bool SecretServiceSession::isNoObject(const QDBusObjectPath& path) {
    return path.path().isEmpty() || path.path() == QLatin1String("/");
}

QCoro::Task<> SecretServiceSession::open() {
    // Braced lists stay out of co_await expressions: GCC 12 cannot keep their arrays alive there.
    const QVariantList arguments{QStringLiteral("plain"),
                                 QVariant::fromValue(QDBusVariant(QString()))};
    const QVariantList reply =
        co_await call(QLatin1String(kServicePath), QLatin1String(kServiceInterface),
                      QStringLiteral("OpenSession"), arguments, QStringLiteral("vo"));
    path_ = reply.at(1).value<QDBusObjectPath>();
    if (isNoObject(path_)) {
        throw SecureStorageException(QStringLiteral("the secret store opened no session"));
    }
}

QCoro::Task<QVariantList> SecretServiceSession::call(QString objectPath, QString interface,
                                                     QString method, QVariantList arguments,
                                                     QString answer) {
    if (deadline_.hasExpired()) {
        throw SecretStoreUnreachable();
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(QLatin1String(kServiceName), objectPath, interface, method);
    message.setArguments(arguments);
    const qint64 timeoutMs = qMax<qint64>(1, deadline_.remainingTime());
    const QDBusMessage reply = co_await bus_.asyncCall(message, static_cast<int>(timeoutMs));
    if (reply.type() == QDBusMessage::ErrorMessage) {
        if (meansAbsent(reply.errorName()) ||
            outranTheDeadline(reply.errorName(), deadline_, timeoutMs)) {
            throw SecretStoreUnreachable();
        }
        throw SecureStorageException(QStringLiteral("the secret store refused %1 (%2: %3)")
                                         .arg(method, reply.errorName(), reply.errorMessage()));
    }
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != answer) {
        throw SecureStorageException(
            QStringLiteral("the secret store answered %1 in an unknown form").arg(method));
    }
    co_return reply.arguments();
}

QCoro::Task<> SecretServiceSession::unlock(QList<QDBusObjectPath> objects) {
    const QVariantList arguments{QVariant::fromValue(objects)};
    const QVariantList reply =
        co_await call(QLatin1String(kServicePath), QLatin1String(kServiceInterface),
                      QStringLiteral("Unlock"), arguments, QStringLiteral("aoo"));
    co_await complete(reply.at(1).value<QDBusObjectPath>(),
                      QStringLiteral("unlocking the secret store was dismissed"));
}

QCoro::Task<QDBusVariant> SecretServiceSession::complete(QDBusObjectPath prompt, QString refusal) {
    if (isNoObject(prompt)) {
        co_return QDBusVariant();
    }
    SecretServicePrompt listener(bus_, prompt);
    if (!listener.listening()) {
        throw SecureStorageException(
            QStringLiteral("the secret store's prompt cannot be followed"));
    }
    // No window of ours to stand on: the service places the prompt itself.
    const QVariantList noWindow{QString()};
    co_await call(prompt.path(), kPromptInterface, QStringLiteral("Prompt"), noWindow, QString());
    const auto limit = std::chrono::milliseconds(qMax<qint64>(1, deadline_.remainingTime()));
    const std::optional<SecretServicePrompt::Outcome> outcome = co_await listener.ended(limit);
    if (!outcome) {
        // The prompt stays for the person to answer at their own pace: what they grant (an
        // unlocked keyring) serves the next call, while this one goes on with the stand-by.
        throw SecretStoreUnreachable();
    }
    if (outcome->dismissed) {
        throw SecureStorageException(refusal);
    }
    co_return outcome->result;
}

}  // namespace mirelo::clinic
