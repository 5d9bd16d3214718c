#pragma once

#include <qcoro/qcorotask.h>
#include <QDate>
#include <optional>

#include "core/copy_text.h"
#include "ui/widgets/app_dialog.h"

class QCalendarWidget;
class QLabel;

namespace mirelo::ui {

// The days a date picker offers, first and last included.
struct DateRange {
    QDate first;
    QDate last;
};

// A dialog that picks one day of a month calendar, between a first and a last allowed day. Month
// and day names follow the interface language; the arrow keys move the day, Enter confirms,
// Escape cancels.
class DatePickerDialog : public AppDialog {
    Q_OBJECT

  public:
    // A start day outside the range is brought to its nearest end.
    DatePickerDialog(QWidget* anchor, const core::CopyText& lookup, QDate initial, DateRange range);

    QDate date() const;
    QCalendarWidget* calendar() const { return calendar_; }
    QPushButton* confirmButton() const { return confirm_; }

  private:
    void showSelection();

    QLabel* headline_;
    QCalendarWidget* calendar_;
    QPushButton* confirm_;
};

// Opens the date picker over the window of `anchor`; none when it is cancelled or dismissed.
QCoro::Task<std::optional<QDate>> pickDate(QWidget* anchor, core::CopyText lookup, QDate initial,
                                           DateRange range);

}  // namespace mirelo::ui
