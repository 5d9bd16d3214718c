#pragma once

#include <QByteArray>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QMetaType>
#include <QString>

namespace mirelo::clinic {

// A secret as the Secret Service passes it: (o session, ay parameters, ay value, s content_type).
// Over a plain session the parameters are empty and the value is the secret's own bytes.
struct SecretServiceSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;

    // Makes the type, and the attribute map the service speaks, known to Qt's D-Bus; idempotent.
    static void registerWithDBus();
};

QDBusArgument& operator<<(QDBusArgument& argument, const SecretServiceSecret& secret);
const QDBusArgument& operator>>(const QDBusArgument& argument, SecretServiceSecret& secret);

}  // namespace mirelo::clinic

Q_DECLARE_METATYPE(mirelo::clinic::SecretServiceSecret)
