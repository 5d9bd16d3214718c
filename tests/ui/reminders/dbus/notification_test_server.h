/*
 * Plays the desktop's notification service on a test's bus. Once registerOn() has succeeded,
 * incoming Notify calls are decoded and kept in received, and a test emits ActionInvoked itself to
 * act as the person clicking. The ids handed out follow from the length of that list, so a test
 * can predict them.
 */
#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace mirelo::test {

// What one Notify call carried.
struct ReceivedNotification {
    QString appName;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    // The image-data hint read back; null when there was none.
    QImage image;
};

// The freedesktop notification service, as far as the notifier uses it.
class NotificationTestServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    explicit NotificationTestServer(QDBusConnection bus) : bus_(std::move(bus)) {}

    // The object is exported before the name is claimed, so a client that sees the name appear can
    // already call it. If the export fails, the name is not requested.
    bool registerOn() {
        return bus_.registerObject(
                   QStringLiteral("/org/freedesktop/Notifications"), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               bus_.registerService(QStringLiteral("org.freedesktop.Notifications"));
    }

    QList<ReceivedNotification> received;

  public slots:
    // Qt derives the D-Bus signature from these parameter types and their order, so the unused
    // ones have to stay for calls to match.
    uint Notify(const QString& appName, uint /*replacesId*/, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int /*timeout*/) {
        received.append({appName, appIcon, summary, body, actions, hints,
                         imageOf(hints.value(QStringLiteral("image-data")))});
        // Counted after the append: the first notification gets 101, the second 102.
        return static_cast<uint>(100 + received.size());
    }

    // Qt sends the return value first and then the reference parameters, which makes the four
    // strings of the reply.
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion) {
        vendor = QStringLiteral("tests");
        version = QStringLiteral("1");
        specVersion = QStringLiteral("1.2");
        return QStringLiteral("notification test server");
    }

  signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

  private:
    static QImage imageOf(const QVariant& value) {
        if (!value.canConvert<QDBusArgument>()) {
            return {};
        }
        const QDBusArgument argument = value.value<QDBusArgument>();
        int width = 0;
        int height = 0;
        int stride = 0;
        bool alpha = false;
        int bits = 0;
        int channels = 0;
        QByteArray data;
        argument.beginStructure();
        // The fields must be read in the order in which the structure was written.
        argument >> width >> height >> stride >> alpha >> bits >> channels >> data;
        argument.endStructure();
        // Makes sure the buffer covers all rows before it is wrapped as an image: 64 rows with a
        // stride of 256 need 16384 bytes. The product is taken as qsizetype so that it does not
        // overflow an int.
        if (bits != 8 || channels != 4 || !alpha || data.size() < qsizetype(stride) * height) {
            return {};
        }
        // This QImage only points into data, which is gone when the function returns, so copy()
        // gives the result pixels of its own.
        return QImage(reinterpret_cast<const uchar*>(data.constData()), width, height, stride,
                      QImage::Format_RGBA8888)
            .copy();
    }

    QDBusConnection bus_;
};

}  // namespace mirelo::test
