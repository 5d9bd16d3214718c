// The secret store through the freedesktop Secret Service, asked over Qt's own D-Bus. Entries
// carry the attributes QtKeychain's libsecret backend gave them, so an entry written by either
// is found and replaced by the other.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QMap>

#include "clinic/clinic_transport_exceptions.h"
#include "clinic/platform_secret_store.h"
#include "clinic/secret_service_secret.h"
#include "clinic/secret_service_session.h"
#include "clinic/secret_store_presence.h"
#include "clinic/secret_store_unreachable.h"

namespace mirelo::clinic {
namespace {

using Attributes = QMap<QString, QString>;

const QString kServicePath = QLatin1String(SecretServiceSession::kServicePath);
const QString kServiceInterface = QLatin1String(SecretServiceSession::kServiceInterface);

// What QtKeychain searches with: entries of any type are found.
Attributes searchAttributes(const QString& key) {
    // The service compares only the attributes named here, so an item stored with all four from
    // storedAttributes still matches these two.
    return {{QStringLiteral("user"), key},
            {QStringLiteral("server"), QLatin1String(PlatformSecretStore::kServiceName)}};
}

// Starts from the search attributes, so that whatever write stores can be found again by read and
// remove.
Attributes storedAttributes(const QString& key) {
    Attributes attributes = searchAttributes(key);
    attributes.insert(QStringLiteral("type"), QStringLiteral("plaintext"));
    attributes.insert(QStringLiteral("xdg:schema"), QStringLiteral("org.qt.keychain"));
    return attributes;
}

// A session with the service, once the bus has shown it is there to be asked.
QCoro::Task<> openSession(SecretServiceSession& session, const QDeadlineTimer& deadline) {
    // The presence check takes a duration, while the session was given the deadline itself by the
    // caller. The clamp keeps the duration from going below zero.
    const auto limit = std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime()));
    if (co_await reachSecretStore(limit) != SecretStoreReach::present) {
        throw SecretStoreUnreachable();
    }
    co_await session.open();
}

// One search result split by lock state, since a locked item has to be unlocked before its secret
// can be read.
struct FoundItems {
    QList<QDBusObjectPath> unlocked;
    QList<QDBusObjectPath> locked;
};

QCoro::Task<FoundItems> searchItems(SecretServiceSession& session, const QString& key) {
    // Braced lists stay out of co_await expressions: GCC 12 cannot keep their arrays alive there.
    const QVariantList arguments{QVariant::fromValue(searchAttributes(key))};
    // The D-Bus signature "aoao" stands for two arrays of object paths: the unlocked matches, then
    // the locked ones. The casts of positions 0 and 1 below rely on that order.
    const QVariantList reply =
        co_await session.call(kServicePath, kServiceInterface, QStringLiteral("SearchItems"),
                              arguments, QStringLiteral("aoao"));
    co_return FoundItems{.unlocked = qdbus_cast<QList<QDBusObjectPath>>(reply.at(0)),
                         .locked = qdbus_cast<QList<QDBusObjectPath>>(reply.at(1))};
}

// Fetches the text of one item over the open session. The item must be unlocked by now: read
// either picks an unlocked one or unlocks it first.
QCoro::Task<QString> secretOf(SecretServiceSession& session, const QDBusObjectPath& item) {
    const QVariantList arguments{QVariant::fromValue(QList<QDBusObjectPath>{item}),
                                 QVariant::fromValue(session.path())};
    // GetSecrets works on a list of items and answers with a map from item path to secret, so even
    // a single item has to be looked up by its path.
    const QVariantList reply =
        co_await session.call(kServicePath, kServiceInterface, QStringLiteral("GetSecrets"),
                              arguments, QStringLiteral("a{o(oayays)}"));
    const auto secrets = qdbus_cast<QMap<QDBusObjectPath, SecretServiceSecret>>(reply.at(0));
    const auto found = secrets.constFind(item);
    if (found == secrets.constEnd()) {
        throw SecureStorageException(
            QStringLiteral("the secret store gave no secret for the entry"));
    }
    // The counterpart of toUtf8() in write; both sides must keep to the same encoding.
    co_return QString::fromUtf8(found->value);
}

// The collection new entries go to, made when the person has none yet.
QCoro::Task<QDBusObjectPath> defaultCollection(SecretServiceSession& session) {
    const QVariantList aliasArguments{QStringLiteral("default")};
    const QVariantList alias =
        co_await session.call(kServicePath, kServiceInterface, QStringLiteral("ReadAlias"),
                              aliasArguments, QStringLiteral("o"));
    const auto collection = alias.at(0).value<QDBusObjectPath>();
    // A real path means the alias is already set, and nothing is created.
    if (!SecretServiceSession::isNoObject(collection)) {
        co_return collection;
    }
    const QVariantMap properties{{QStringLiteral("org.freedesktop.Secret.Collection.Label"),
                                  QStringLiteral("Default keyring")}};
    // The second argument is the alias to give the new collection. With "default" there, the next
    // ReadAlias finds this collection and no other is made.
    const QVariantList createArguments{properties, QStringLiteral("default")};
    const QVariantList created =
        co_await session.call(kServicePath, kServiceInterface, QStringLiteral("CreateCollection"),
                              createArguments, QStringLiteral("oo"));
    auto made = created.at(0).value<QDBusObjectPath>();
    // CreateCollection answers with the collection's path and a prompt's path. When the first
    // names no object, the person has to confirm first, and the new path then arrives as the
    // prompt's result.
    if (SecretServiceSession::isNoObject(made)) {
        const QDBusVariant result =
            co_await session.complete(created.at(1).value<QDBusObjectPath>(),
                                      QStringLiteral("making a keyring was dismissed"));
        made = result.variant().value<QDBusObjectPath>();
    }
    // Tested again because the path may have come from the prompt; write must not go on with one
    // that names no object.
    if (SecretServiceSession::isNoObject(made)) {
        throw SecureStorageException(QStringLiteral("the secret store made no keyring"));
    }
    co_return made;
}

}  // namespace

QCoro::Task<std::optional<QString>> PlatformSecretStore::read(QString key,
                                                              QDeadlineTimer deadline) {
    SecretServiceSession session(QDBusConnection::sessionBus(), deadline);
    co_await openSession(session, deadline);
    const FoundItems found = co_await searchItems(session, key);
    // An unlocked match is preferred, so nobody is asked to unlock anything when an entry can be
    // read at once. Among several matches the first is taken.
    if (!found.unlocked.isEmpty()) {
        co_return co_await secretOf(session, found.unlocked.constFirst());
    }
    // No match in either list means that there is no such entry, which the caller gets as an empty
    // result and not as an exception.
    if (found.locked.isEmpty()) {
        co_return std::nullopt;
    }
    // Only the item about to be read is unlocked, while remove unlocks every locked match.
    const QList<QDBusObjectPath> toUnlock{found.locked.constFirst()};
    co_await session.unlock(toUnlock);
    co_return co_await secretOf(session, found.locked.constFirst());
}

QCoro::Task<> PlatformSecretStore::write(QString key, QString text, QDeadlineTimer deadline) {
    SecretServiceSession session(QDBusConnection::sessionBus(), deadline);
    co_await openSession(session, deadline);
    const QDBusObjectPath collection = co_await defaultCollection(session);
    const QList<QDBusObjectPath> toUnlock{collection};
    // An item cannot be created in a locked collection, so this must come before CreateItem. The
    // lock state is not looked up here, so the call is made each time.
    co_await session.unlock(toUnlock);
    const QVariantMap properties{{QStringLiteral("org.freedesktop.Secret.Item.Label"),
                                  QLatin1String(PlatformSecretStore::kServiceName)},
                                 {QStringLiteral("org.freedesktop.Secret.Item.Attributes"),
                                  QVariant::fromValue(storedAttributes(key))}};
    // The protocol ties a secret to the session that carries it, so the session has to be open
    // before its path is put in here.
    const SecretServiceSecret secret{.session = session.path(),
                                     .value = text.toUtf8(),
                                     .contentType = QStringLiteral("text/plain")};
    // The final true is CreateItem's replace flag: an item with the same attributes is
    // overwritten, so writing a key twice does not leave two entries.
    const QVariantList arguments{properties, QVariant::fromValue(secret), true};
    const QVariantList created = co_await session.call(
        collection.path(), QLatin1String(SecretServiceSession::kCollectionInterface),
        QStringLiteral("CreateItem"), arguments, QStringLiteral("oo"));
    // Position 0 holds the new item's path, which is not needed here. Position 1 is the prompt,
    // awaited so that write does not report success ahead of it.
    co_await session.complete(created.at(1).value<QDBusObjectPath>(),
                              QStringLiteral("saving the entry was dismissed"));
}

QCoro::Task<> PlatformSecretStore::remove(QString key, QDeadlineTimer deadline) {
    SecretServiceSession session(QDBusConnection::sessionBus(), deadline);
    co_await openSession(session, deadline);
    const FoundItems found = co_await searchItems(session, key);
    // All locked matches are unlocked in one call before the first deletion, so if this throws,
    // nothing has been removed yet.
    if (!found.locked.isEmpty()) {
        co_await session.unlock(found.locked);
    }
    // Goes through both lists: one unlocked and two locked matches make three deletions, and no
    // match makes none, so a missing entry is no error. If a deletion throws, the earlier ones
    // stay done.
    for (const QDBusObjectPath& item : found.unlocked + found.locked) {
        const QVariantList deleted =
            co_await session.call(item.path(), QLatin1String(SecretServiceSession::kItemInterface),
                                  QStringLiteral("Delete"), QVariantList(), QStringLiteral("o"));
        // Delete answers with a prompt path alone, so it is read from position 0 and not 1 as
        // after CreateItem.
        co_await session.complete(deleted.at(0).value<QDBusObjectPath>(),
                                  QStringLiteral("removing the entry was dismissed"));
    }
}

}  // namespace mirelo::clinic
