/*
 * Builds a modal hour and minute picker from two wrapping spin boxes and offers it as an awaitable
 * call. pickTime creates the dialog, suspends until showModal ends, and reads the fields only
 * after an accepted result. The constructor bounds the start values and the boxes keep their own
 * ranges, so time() returns their values without a check of its own.
 */
#include "ui/widgets/time_picker.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// Two digits always, as a clock shows them.
class TwoDigitSpinBox final : public QSpinBox {
  public:
    // Wrapping makes a step up from the maximum land on 0: 23 goes to 0 for hours, 59 to 0 for
    // minutes.
    TwoDigitSpinBox(int maximum, QWidget* parent) : QSpinBox(parent) {
        setRange(0, maximum);
        setWrapping(true);
        setButtonSymbols(QAbstractSpinBox::NoButtons);
        setAlignment(Qt::AlignCenter);
        setStyleRole(*this, "timeDigits");
    }

  protected:
    // Pads with zeros to width 2 in base 10, so 7 shows as 07.
    QString textFromValue(int value) const override {
        return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
    }
};

// The one text is both the visible caption and the field's accessible name, so what is read aloud
// matches what is seen.
QLabel* captionFor(QWidget* field, const QString& text, QWidget* parent) {
    auto* caption = new TextLabel(text, parent);
    setStyleRole(*caption, "fieldLabel");
    caption->setAlignment(Qt::AlignCenter);
    caption->setBuddy(field);
    field->setAccessibleName(text);
    return caption;
}

}  // namespace

TimePickerDialog::TimePickerDialog(QWidget* anchor, const core::CopyText& lookup,
                                   core::TimeOfDay initial)
    : AppDialog(anchor),
      hour_(new TwoDigitSpinBox(23, panel())),
      minute_(new TwoDigitSpinBox(59, panel())) {
    setObjectName(QStringLiteral("timePicker"));
    setTitle(lookup.t(QStringLiteral("selectTime")));
    hour_->setObjectName(QStringLiteral("timePickerHour"));
    minute_->setObjectName(QStringLiteral("timePickerMinute"));
    // An hour of 30 becomes 23, and -1 becomes 0.
    hour_->setValue(qBound(0, initial.hour, 23));
    minute_->setValue(qBound(0, initial.minute, 59));

    auto* separator = new TextLabel(QStringLiteral(":"), panel());
    setStyleRole(*separator, "timeSeparator");
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(metrics::spaceMd);
    grid->setVerticalSpacing(metrics::spaceSm);
    grid->addWidget(hour_, 0, 1);
    grid->addWidget(separator, 0, 2, Qt::AlignCenter);
    grid->addWidget(minute_, 0, 3);
    grid->addWidget(captionFor(hour_, lookup.t(QStringLiteral("hour")), panel()), 1, 1);
    grid->addWidget(captionFor(minute_, lookup.t(QStringLiteral("minute")), panel()), 1, 3);
    // Columns 0 and 4 hold no widget. Their equal stretch takes the spare width on both sides and
    // keeps the fields centred.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    content()->addLayout(grid);

    addStandardAction(QDialogButtonBox::Cancel, ButtonKind::text);
    confirm_ = addStandardAction(QDialogButtonBox::Ok, ButtonKind::text);
    confirm_->setObjectName(QStringLiteral("timePickerConfirm"));
    // Enter in a field confirms.
    confirm_->setDefault(true);
    setTabOrder(hour_, minute_);
}

// The hour ready to be typed over.
void TimePickerDialog::showEvent(QShowEvent* event) {
    AppDialog::showEvent(event);
    hour_->setFocus(Qt::OtherFocusReason);
    hour_->selectAll();
}

core::TimeOfDay TimePickerDialog::time() const {
    return {hour_->value(), minute_->value()};
}

QCoro::Task<std::optional<core::TimeOfDay>> pickTime(QWidget* anchor, core::CopyText lookup,
                                                     core::TimeOfDay initial) {
    // The dialog can be destroyed while this coroutine is suspended, for example along with a
    // parent widget. The QPointer then turns null, which the check below relies on.
    QPointer<TimePickerDialog> dialog = new TimePickerDialog(anchor, lookup, initial);
    const int result = co_await showModal(*dialog);
    std::optional<core::TimeOfDay> picked;
    if (dialog != nullptr && result == QDialog::Accepted) {
        picked = dialog->time();
    }
    // Deleting a null pointer does nothing, so this also holds when the dialog is already gone.
    delete dialog.data();
    co_return picked;
}

}  // namespace mirelo::ui
