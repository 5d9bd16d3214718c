/*
 * Sends reminders to the desktop's notification service over D-Bus without blocking the interface.
 * The constructor subscribes to the service's signals and asks whether it answers; each later
 * Notify reply updates that availability too. A successful reply brings the notification's id,
 * which shown_ maps to the task until the notification closes. A click comes back with the id
 * alone, and this map turns it into the task to activate.
 */
#include "ui/reminders/freedesktop_notifier.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace mirelo::ui {
namespace {

constexpr const char* kInterface = "org.freedesktop.Notifications";
constexpr const char* kDefaultAction = "default";
constexpr int kIconSide = 64;

// The raw picture the service draws beside the text: (iiibiiay), rows of RGBA bytes.
struct NotificationImage {
    QImage image;
};

// Writes the fields in the order of the signature: width, height, bytes per row, alpha flag, bits
// per channel, channels, data. A 64 × 64 picture has rows of 256 bytes and 16384 bytes in all. The
// constants 8 and 4 hold only for the RGBA8888 format that the constructor converts to.
QDBusArgument& operator<<(QDBusArgument& argument, const NotificationImage& picture) {
    const QImage& image = picture.image;
    argument.beginStructure();
    argument << image.width() << image.height() << static_cast<int>(image.bytesPerLine()) << true
             << 8 << 4
             << QByteArray(reinterpret_cast<const char*>(image.constBits()),
                           static_cast<qsizetype>(image.sizeInBytes()));
    argument.endStructure();
    return argument;
}

// Registering the type with Qt D-Bus requires both operators, even though none is read here.
const QDBusArgument& operator>>(const QDBusArgument& argument, NotificationImage& picture) {
    // Only ever sent.
    picture = {};
    return argument;
}

}  // namespace
}  // namespace mirelo::ui

// Has to stand outside the namespace, which is why that is closed above and opened again below.
Q_DECLARE_METATYPE(mirelo::ui::NotificationImage)

namespace mirelo::ui {

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus, const QImage& icon, QObject* parent)
    : ReminderNotifier(parent),
      bus_(std::move(bus)),
      icon_(icon.isNull()
                ? QImage()
                : icon.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                      .convertToFormat(QImage::Format_RGBA8888)) {
    // Must happen before a notice is sent, or Qt D-Bus could not marshal the picture inside the
    // hints.
    qDBusRegisterMetaType<NotificationImage>();
    if (!bus_.isConnected()) {
        // Set directly, without the signal, as nothing can be connected to this object during its
        // construction.
        availability_ = Availability::unavailable;
        return;
    }
    const QString service = QString::fromLatin1(kService);
    const QString path = QString::fromLatin1(kPath);
    const QString interface = QString::fromLatin1(kInterface);
    // Connected by name at run time, so the compiler does not notice a renamed slot or parameters
    // that no longer match the signal's types.
    bus_.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                 SLOT(onActionInvoked(uint, QString)));
    bus_.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                 SLOT(onClosed(uint, uint)));
    // Asking for the server's name also starts a service that the bus starts on demand.
    const QDBusMessage ask = QDBusMessage::createMethodCall(service, path, interface,
                                                            QStringLiteral("GetServerInformation"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(ask), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            setAvailability(call->isError() ? Availability::unavailable : Availability::available);
            call->deleteLater();
        });
}

// Announces real changes only, so a series of successful notices emits nothing after the first.
void FreedesktopNotifier::setAvailability(Availability availability) {
    if (availability_ != availability) {
        availability_ = availability;
        emit availabilityChanged();
    }
}

QVariantMap FreedesktopNotifier::hints() const {
    QVariantMap hints;
    // The specification defines the urgency as a byte, hence the uchar; 1 is the normal level.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(1)));
    if (!icon_.isNull()) {
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(NotificationImage{icon_}));
    }
    return hints;
}

void FreedesktopNotifier::show(const ReminderNotice& notice) {
    if (!bus_.isConnected()) {
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                       QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    // Actions are pairs of key and label; the key "default" stands for a click on the notification
    // itself.
    const QStringList actions = {QString::fromLatin1(kDefaultAction), notice.openLabel};
    // The order and the exact integer types form the signature of Notify. The 0 asks for a new
    // notification instead of replacing one, and -1 leaves the display time to the service.
    call << QStringLiteral("Mirelo") << uint(0) << QString() << notice.title << notice.body
         << actions << hints() << int(-1);
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    // Copied because the reply arrives later, when the notice may no longer exist.
    const QString taskId = notice.taskId;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, taskId](QDBusPendingCallWatcher* finished) {
                const QDBusPendingReply<uint> reply = *finished;
                if (reply.isError()) {
                    setAvailability(Availability::unavailable);
                } else {
                    setAvailability(Availability::available);
                    shown_.insert(reply.value(), taskId);
                }
                finished->deleteLater();
            });
}

void FreedesktopNotifier::onActionInvoked(uint id, const QString& action) {
    const auto found = shown_.constFind(id);
    // Ignores notifications that are not recorded here, as well as other actions.
    if (found == shown_.constEnd() || action != QLatin1String(kDefaultAction)) {
        return;
    }
    emit activated(*found);
}

void FreedesktopNotifier::onClosed(uint id, uint /*reason*/) {
    // Keeps the map from growing with each reminder; removing an unknown id does nothing.
    shown_.remove(id);
}

}  // namespace mirelo::ui
