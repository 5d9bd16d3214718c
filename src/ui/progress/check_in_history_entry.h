#pragma once

#include <QWidget>

#include "core/evolution_check_in.h"

class QLabel;

namespace mirelo::ui {

// One check-in of the history: the weekday and date with the feeling beside them, the three
// values as chips, the note when it holds more than spaces, and a divider.
class CheckInHistoryEntry : public QWidget {
    Q_OBJECT

  public:
    explicit CheckInHistoryEntry(QWidget* parent = nullptr);

    void showCheckIn(const core::EvolutionCheckIn& checkIn);

    QLabel* dateText() const { return date_; }
    QLabel* moodText() const { return mood_; }
    QLabel* noteText() const { return note_; }
    // Energy, stress and sleep.
    QList<QLabel*> chips() const { return chips_; }

  private:
    QLabel* date_;
    QLabel* mood_;
    QList<QLabel*> chips_;
    QLabel* note_;
};

}  // namespace mirelo::ui
