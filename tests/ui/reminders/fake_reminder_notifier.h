#pragma once

#include <QList>

#include "ui/reminders/reminder_notifier.h"

namespace mirelo::test {

// Keeps what it was asked to show; a test plays the desktop's answers.
class FakeReminderNotifier final : public ui::ReminderNotifier {
    Q_OBJECT

  public:
    void show(const ui::ReminderNotice& notice) override { shown.append(notice); }
    Availability availability() const override { return answer; }

    void answerWith(Availability availability) {
        answer = availability;
        emit availabilityChanged();
    }
    void activate(const QString& taskId) { emit activated(taskId); }

    QList<ui::ReminderNotice> shown;
    Availability answer = Availability::available;
};

}  // namespace mirelo::test
