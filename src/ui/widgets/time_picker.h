#pragma once

#include <qcoro/qcorotask.h>
#include <optional>

#include "core/copy_text.h"
#include "core/time_of_day.h"
#include "ui/widgets/app_dialog.h"

class QSpinBox;

namespace mirelo::ui {

// A dialog that picks an hour (0 to 23) and a minute (0 to 59), typed or stepped with the arrow
// keys. Its texts follow the interface language; Enter confirms, Escape cancels.
class TimePickerDialog : public AppDialog {
    Q_OBJECT

  public:
    // A start value out of range is brought to the nearest allowed one.
    TimePickerDialog(QWidget* anchor, const core::CopyText& lookup, core::TimeOfDay initial);

    core::TimeOfDay time() const;
    QSpinBox* hourBox() const { return hour_; }
    QSpinBox* minuteBox() const { return minute_; }
    QPushButton* confirmButton() const { return confirm_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    QSpinBox* hour_;
    QSpinBox* minute_;
    QPushButton* confirm_;
};

// Opens the time picker over the window of `anchor`; none when it is cancelled or dismissed.
QCoro::Task<std::optional<core::TimeOfDay>> pickTime(QWidget* anchor, core::CopyText lookup,
                                                     core::TimeOfDay initial);

}  // namespace mirelo::ui
