#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMap>
#include <QTimer>

namespace mirelo::test {

// Plays a Secret Service on the session bus that never works: it either sits on every call and
// refuses it later, or refuses it at once. It speaks over a connection of its own, as a real
// service would: calls within one connection never travel the bus.
class FakeSecretService final : public QDBusVirtualObject {
    Q_OBJECT

  public:
    static constexpr const char* kName = "org.freedesktop.secrets";

    explicit FakeSecretService(int answerAfterMs)
        : answerAfterMs_(answerAfterMs),
          bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("fake-secret-service"))) {
        registered_ =
            bus_.registerService(QLatin1String(kName)) &&
            bus_.registerVirtualObject(QStringLiteral("/"), this, QDBusConnection::SubPath);
    }
    ~FakeSecretService() override {
        refuseHeldNow();
        bus_.unregisterObject(QStringLiteral("/"), QDBusConnection::UnregisterTree);
        bus_.unregisterService(QLatin1String(kName));
        QDBusConnection::disconnectFromBus(bus_.name());
    }

    bool registered() const { return registered_; }
    int callsSeen() const { return callsSeen_; }
    int callsAnswered() const { return callsAnswered_; }

    // From now on every call is refused at once, and so is every held one.
    void refuseHeldNow() {
        answerAfterMs_ = 0;
        for (const QDBusMessage& held : held_) {
            refuse(held);
        }
        held_.clear();
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection&) override {
        ++callsSeen_;
        if (answerAfterMs_ == 0) {
            refuse(message);
            return true;
        }
        const int ticket = nextTicket_++;
        held_.insert(ticket, message);
        QTimer::singleShot(answerAfterMs_, this, [this, ticket] {
            if (held_.contains(ticket)) {
                refuse(held_.take(ticket));
            }
        });
        return true;
    }

  private:
    void refuse(const QDBusMessage& message) {
        ++callsAnswered_;
        bus_.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.Failed"),
                                           QStringLiteral("store broken")));
    }

    int answerAfterMs_;
    QDBusConnection bus_;
    bool registered_ = false;
    int callsSeen_ = 0;
    int callsAnswered_ = 0;
    int nextTicket_ = 0;
    QMap<int, QDBusMessage> held_;
};

}  // namespace mirelo::test
