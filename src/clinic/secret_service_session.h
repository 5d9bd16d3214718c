#pragma once

#include <qcoro/qcorotask.h>
#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QVariantList>

namespace mirelo::clinic {

// One conversation with the freedesktop Secret Service over the session bus, bounded by one
// deadline: a plain session (the bus is the user's own, and the secret's bytes travel as they
// are), the calls made in it, and the prompts the service asks for. Every call throws
// SecretStoreUnreachable when the deadline passes or the service is gone, and
// SecureStorageException when the service refuses. The session is closed when this ends.
class SecretServiceSession {
  public:
    static constexpr const char* kServiceName = "org.freedesktop.secrets";
    static constexpr const char* kServicePath = "/org/freedesktop/secrets";
    static constexpr const char* kServiceInterface = "org.freedesktop.Secret.Service";
    static constexpr const char* kCollectionInterface = "org.freedesktop.Secret.Collection";
    static constexpr const char* kItemInterface = "org.freedesktop.Secret.Item";

    SecretServiceSession(QDBusConnection bus, QDeadlineTimer deadline);
    ~SecretServiceSession();
    SecretServiceSession(const SecretServiceSession&) = delete;
    SecretServiceSession& operator=(const SecretServiceSession&) = delete;

    QCoro::Task<> open();
    const QDBusObjectPath& path() const { return path_; }

    // Calls `method` and returns the reply's arguments, which have the D-Bus signature `answer`.
    QCoro::Task<QVariantList> call(QString objectPath, QString interface, QString method,
                                   QVariantList arguments, QString answer);
    // Unlocks what is locked among `objects`, through a prompt when the service wants one.
    QCoro::Task<> unlock(QList<QDBusObjectPath> objects);
    // Shows the prompt at `prompt` unless it is "/" (no prompt needed) and returns its result.
    // A prompt the person dismisses fails with `refusal` as the reason; one still open at the
    // deadline is left open, and the call counts as too slow.
    QCoro::Task<QDBusVariant> complete(QDBusObjectPath prompt, QString refusal);

    static bool isNoObject(const QDBusObjectPath& path);

  private:
    QDBusConnection bus_;
    QDeadlineTimer deadline_;
    QDBusObjectPath path_;
};

}  // namespace mirelo::clinic
