/*
 * Drives the desktop keyring over the session bus with blocking D-Bus calls, so that a test can
 * check or change its state without using the storage under test. Requests go through one private
 * helper that registers the needed D-Bus types and sends the message, apart from the closing of a
 * session. Locking and unlocking first look up which keyring the "default" alias points to.
 * Failures are reported as return values, which the caller has to check.
 */
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QMap>

#include "clinic/secret_service_secret.h"

namespace mirelo::test {

// The gnome-keyring of the keyring scenario, worked from outside the program under test: how
// many entries a key has, and the default keyring locked and unlocked again with the scenario's
// password, as the person would.
class TestKeyring {
  public:
    static constexpr const char* kPassword = "mirelo-test-keyring";

    static int entriesFor(const QString& key) {
        const QMap<QString, QString> attributes{
            {QStringLiteral("user"), key}, {QStringLiteral("server"), QStringLiteral("Mirelo")}};
        const QDBusMessage reply =
            call(QStringLiteral("SearchItems"), {QVariant::fromValue(attributes)});
        // A good reply carries two lists, the unlocked and the locked matches. Anything else gives
        // -1, so a failed search is not mistaken for a key without entries.
        if (reply.arguments().size() != 2) {
            return -1;
        }
        return static_cast<int>(qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0)).size() +
                                qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1)).size());
    }

    static bool lock() {
        const QDBusMessage reply =
            call(QStringLiteral("Lock"),
                 {QVariant::fromValue(QList<QDBusObjectPath>{defaultKeyring()})});
        return reply.type() == QDBusMessage::ReplyMessage;
    }

    static bool unlockWithPassword() {
        // A secret can be sent only within a session. The "plain" kind carries the password
        // unencrypted over the local bus, so no key exchange is needed.
        const QDBusMessage opened =
            call(QStringLiteral("OpenSession"),
                 {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        if (opened.arguments().size() != 2) {
            return false;
        }
        const clinic::SecretServiceSecret password{
            .session = opened.arguments().at(1).value<QDBusObjectPath>(),
            .value = QByteArray(kPassword),
            .contentType = QStringLiteral("text/plain")};
        // This call belongs to gnome-keyring itself and not to the Secret Service standard. It
        // takes the password directly, so no prompt has to be shown.
        const QDBusMessage reply =
            call(QStringLiteral("UnlockWithMasterPassword"),
                 {QVariant::fromValue(defaultKeyring()), QVariant::fromValue(password)},
                 QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"));
        // The session is closed whether or not the unlock worked, and the result returned is that
        // of the unlock.
        QDBusConnection::sessionBus().call(QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), password.session.path(),
            QStringLiteral("org.freedesktop.Secret.Session"), QStringLiteral("Close")));
        return reply.type() == QDBusMessage::ReplyMessage;
    }

  private:
    static QDBusObjectPath defaultKeyring() {
        const QDBusMessage reply = call(QStringLiteral("ReadAlias"), {QStringLiteral("default")});
        // value(0) gives an empty variant when the reply has no arguments, so a failed lookup ends
        // in an empty path and not in an out-of-range access.
        return reply.arguments().value(0).value<QDBusObjectPath>();
    }

    static QDBusMessage call(
        const QString& method, const QVariantList& arguments,
        const QString& interface = QStringLiteral("org.freedesktop.Secret.Service")) {
        clinic::SecretServiceSecret::registerWithDBus();
        QDBusMessage message = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            interface, method);
        message.setArguments(arguments);
        return QDBusConnection::sessionBus().call(message, QDBus::Block, 5000);
    }
};

}  // namespace mirelo::test
