#pragma once

#include <QObject>
#include <QString>

namespace mirelo::ui {

// What one reminder says, in the interface language.
struct ReminderNotice {
    QString taskId;
    QString title;
    QString body;
    // The words of the action that opens the app, where the desktop shows one.
    QString openLabel;
};

// The desktop's own notifications. Shows each notice with the app's icon; a notice the person
// activates comes back as activated() with its task.
class ReminderNotifier : public QObject {
    Q_OBJECT

  public:
    enum class Availability { unknown, available, unavailable };

    using QObject::QObject;

    virtual void show(const ReminderNotice& notice) = 0;
    virtual Availability availability() const = 0;

  signals:
    void activated(const QString& taskId);
    void availabilityChanged();
};

}  // namespace mirelo::ui
