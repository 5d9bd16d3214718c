/*
 * Answers just enough D-Bus calls to lead a Secret Service client to a prompt, and then leaves it
 * waiting there. The constructor opens a named connection, claims the service name and puts the
 * whole object tree under one handler, which chooses its reply by method name. Showing and
 * dismissing a prompt only raise counters and send an empty reply.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>

namespace mirelo::test {

// Plays a Secret Service whose one entry is locked, that has no default keyring yet, and whose
// prompts (to unlock, to make a keyring) never end: the person walked away, or the prompter hangs.
// Counts the prompts shown and those taken away again. Like FakeSecretService, it speaks over a
// connection of its own.
class FakeUnansweredPromptService final : public QDBusVirtualObject {
    Q_OBJECT

  public:
    FakeUnansweredPromptService()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("fake-unanswered-prompt-service"))) {
        // Claiming the name fails when another service already owns it, and the object is then not
        // registered. Check registered() before relying on this service.
        registered_ =
            bus_.registerService(QStringLiteral("org.freedesktop.secrets")) &&
            bus_.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath);
    }
    ~FakeUnansweredPromptService() override {
        bus_.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        bus_.unregisterService(QStringLiteral("org.freedesktop.secrets"));
        // The connection is kept under its name until it is dropped here. Without this, the next
        // instance would be handed the old one.
        QDBusConnection::disconnectFromBus(bus_.name());
    }

    bool registered() const { return registered_; }
    int promptsShown() const { return promptsShown_; }
    int promptsDismissed() const { return promptsDismissed_; }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& bus) override {
        const QString method = message.member();
        const auto path = [](const char* text) {
            return QVariant::fromValue(QDBusObjectPath(QLatin1String(text)));
        };
        const auto paths = [](const QList<QDBusObjectPath>& list) {
            return QVariant::fromValue(list);
        };
        const QDBusObjectPath item(QStringLiteral("/org/freedesktop/secrets/collection/c/1"));
        if (method == QLatin1String("OpenSession")) {
            bus.send(message.createReply({QVariant::fromValue(QDBusVariant(QString())),
                                          path("/org/freedesktop/secrets/session/1")}));
        } else if (method == QLatin1String("SearchItems")) {
            // The first list holds unlocked entries and the second locked ones, so the client
            // finds its entry but has to unlock it.
            bus.send(message.createReply({paths({}), paths({item})}));
        } else if (method == QLatin1String("ReadAlias")) {
            bus.send(message.createReply({path("/")}));  // no default keyring yet
        } else if (method == QLatin1String("CreateCollection")) {
            // The path "/" stands for no object: nothing is created yet, and the client must go
            // through the prompt.
            bus.send(message.createReply({path("/"), path("/org/freedesktop/secrets/prompt/2")}));
        } else if (method == QLatin1String("Unlock")) {
            // Nothing is unlocked at once; the prompt path tells the client what to show next.
            bus.send(message.createReply({paths({}), path("/org/freedesktop/secrets/prompt/1")}));
        } else if (method == QLatin1String("Prompt")) {
            // The call itself is answered, but no Completed signal follows, so a client that waits
            // for the outcome keeps waiting.
            ++promptsShown_;
            bus.send(message.createReply());
        } else if (method == QLatin1String("Dismiss")) {
            ++promptsDismissed_;
            bus.send(message.createReply());
        } else if (method == QLatin1String("Close")) {
            bus.send(message.createReply());
        } else {
            // Other calls fail at once, so the client does not sit through a D-Bus timeout.
            bus.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                              QStringLiteral("not played")));
        }
        // True tells Qt that the message was dealt with, which includes the calls answered with an
        // error.
        return true;
    }

  private:
    QDBusConnection bus_;
    bool registered_ = false;
    int promptsShown_ = 0;
    int promptsDismissed_ = 0;
};

}  // namespace mirelo::test
