/*
 * Lets Qt's D-Bus layer write and read a secret as one structure; the types have to be registered
 * before such a value travels in a message.
 */
#include "clinic/secret_service_secret.h"

#include <QDBusMetaType>
#include <QMap>

namespace mirelo::clinic {

void SecretServiceSecret::registerWithDBus() {
    // The static's initialiser runs once per process, even when several threads arrive together.
    static const bool registered = [] {
        qDBusRegisterMetaType<SecretServiceSecret>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        return true;
    }();
    Q_UNUSED(registered);
}

QDBusArgument& operator<<(QDBusArgument& argument, const SecretServiceSecret& secret) {
    argument.beginStructure();
    // The order is the wire format: operator>> has to read the fields in this same order.
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SecretServiceSecret& secret) {
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

}  // namespace mirelo::clinic
