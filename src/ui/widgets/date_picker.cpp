/*
 * Wraps a QCalendarWidget in a dialog and offers it as a coroutine that returns the picked day.
 * The constructor selects the start day before it connects selectionChanged, so it calls
 * showSelection() once itself; after that the signal keeps the headline and the accessible
 * description in step with the calendar. pickDate() suspends until the dialog closes, reads the
 * date while the dialog still exists, and then deletes it.
 */
#include "ui/widgets/date_picker.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QPointer>
#include <QTextCharFormat>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

DatePickerDialog::DatePickerDialog(QWidget* anchor, const core::CopyText& lookup, QDate initial,
                                   DateRange range)
    : AppDialog(anchor),
      headline_(new TextLabel(panel())),
      calendar_(new QCalendarWidget(panel())) {
    setObjectName(QStringLiteral("datePicker"));
    setTitle(lookup.t(QStringLiteral("selectDate")));
    setStyleRole(*headline_, "dateHeadline");
    headline_->setObjectName(QStringLiteral("datePickerHeadline"));
    headline_->setWordWrap(true);

    calendar_->setObjectName(QStringLiteral("datePickerCalendar"));
    setStyleRole(*calendar_, "datePicker");
    // The app's language, not the system's: the root sets it as the default locale.
    calendar_->setLocale(QLocale());
    calendar_->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    calendar_->setGridVisible(false);
    calendar_->setDateRange(range.first, range.last);
    // Weekends in the same calm colour as the other days; today stands out by weight.
    QTextCharFormat plain;
    plain.setForeground(themeColor(colors::onSurface));
    calendar_->setWeekdayTextFormat(Qt::Saturday, plain);
    calendar_->setWeekdayTextFormat(Qt::Sunday, plain);
    QTextCharFormat today = plain;
    today.setFontWeight(QFont::Black);
    today.setForeground(themeColor(colors::primary));
    // A date's format is laid over that of its weekday, so today keeps its weight and colour on a
    // weekend too. The current date is read once, when the dialog is built.
    calendar_->setDateTextFormat(QDate::currentDate(), today);
    // The toolkit's month arrows show only an icon.
    const std::pair<const char*, const char*> arrows[] = {
        {"qt_calendar_prevmonth", "previousMonth"}, {"qt_calendar_nextmonth", "nextMonth"}};
    for (const auto& [objectName, key] : arrows) {
        // QCalendarWidget has no accessor for these buttons, so they are looked up by the
        // toolkit's internal object names. One that is not found is skipped and the dialog still
        // works.
        if (auto* arrow = calendar_->findChild<QToolButton*>(QLatin1String(objectName))) {
            const QString name = lookup.t(QLatin1String(key));
            arrow->setAccessibleName(name);
            arrow->setToolTip(name);
        }
    }
    QDate start = initial.isValid() ? initial : QDate::currentDate();
    // With a range of 10 to 20 March, a start of 5 March becomes the 10th and one of 25 March the
    // 20th. The fallback to today is bounded as well. qBound needs first to be no later than last.
    start = qBound(range.first, start, range.last);
    calendar_->setSelectedDate(start);
    content()->addWidget(headline_);
    content()->addWidget(calendar_);

    addStandardAction(QDialogButtonBox::Cancel, ButtonKind::text);
    confirm_ = addStandardAction(QDialogButtonBox::Ok, ButtonKind::text);
    confirm_->setObjectName(QStringLiteral("datePickerConfirm"));
    confirm_->setDefault(true);

    connect(calendar_, &QCalendarWidget::selectionChanged, this, &DatePickerDialog::showSelection);
    // Enter or a double-click on a day presses the confirm button, so both accept the dialog in
    // the same way as a click on it.
    connect(calendar_, &QCalendarWidget::activated, this, [this] { confirm_->click(); });
    showSelection();
    // Focus starts in the calendar, so the arrow keys move the day without a Tab first.
    calendar_->setFocus();
}

QDate DatePickerDialog::date() const {
    return calendar_->selectedDate();
}

void DatePickerDialog::showSelection() {
    const QString text = QLocale().toString(calendar_->selectedDate(), QLocale::LongFormat);
    headline_->setText(text);
    calendar_->setAccessibleName(windowTitle());
    calendar_->setAccessibleDescription(text);
}

QCoro::Task<std::optional<QDate>> pickDate(QWidget* anchor, core::CopyText lookup, QDate initial,
                                           DateRange range) {
    QPointer<DatePickerDialog> dialog = new DatePickerDialog(anchor, lookup, initial, range);
    const int result = co_await showModal(*dialog);
    std::optional<QDate> picked;
    // The result stays empty on a cancel, and also when the dialog was destroyed during the wait
    // and there is no calendar left to read.
    if (dialog != nullptr && result == QDialog::Accepted) {
        picked = dialog->date();
    }
    delete dialog.data();
    co_return picked;
}

}  // namespace mirelo::ui
