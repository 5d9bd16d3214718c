/*
 * Builds the form for one task and turns its fields into a core::NewTaskInput for
 * AppState::addTask(). The schedule choice steers the rest: changing it wipes the date, the
 * weekday and the day of the month, then shows the field that the new type needs, if it needs one.
 * State changes rewrite the labels in place and work out the past-date notice again. Picking a
 * date is a coroutine that can outlive the page, and saving runs through startSaveWithFeedback(),
 * whose result decides whether the form is cleared.
 */
#include "ui/routine/add_task_page.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "ui/routine/section_combo_box.h"
#include "ui/routine/task_time_row.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/input_decoration.h"
#include "ui/widgets/kicker.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// `value` becomes the entry's data and is sent with the task; `labelKey` looks up the text shown
// for it.
struct ScheduleOption {
    const char* value;
    const char* labelKey;
};

// The order matters twice: refresh() finds an entry's label by its index here, and clearForm()
// returns to index 0, which must stay "daily". The values are also compared as literals in
// showScheduleFields() and _submit(), so a renamed one has to change there too.
constexpr std::array<ScheduleOption, 4> kSchedules{{
    {"daily", "scheduleDaily"},
    {"specific_date", "scheduleSpecific"},
    {"weekly", "scheduleWeekly"},
    {"monthly", "scheduleMonthly"},
}};

constexpr int kWeekdays = 7;
constexpr int kMonthDays = 31;
// The date picker offers from the day of 24 hours ago to the day 1,095 days ahead.
constexpr qint64 kDatePastSeconds = 24LL * 60 * 60;
// 1,095 days x 86,400 seconds = 94,608,000.
constexpr qint64 kDateAheadSeconds = 94'608'000;

// Fills a box with the numbers 1 to `entries`, both as text and as data. The index is reset after
// the filling because QComboBox selects the first item added to an empty box, which would pass for
// a choice.
QComboBox* makeEmptyChoice(const char* objectName, int entries) {
    auto* box = new QComboBox();
    box->setObjectName(QString::fromLatin1(objectName));
    for (int value = 1; value <= entries; ++value) {
        box->addItem(QString::number(value), QString::number(value));
    }
    box->setCurrentIndex(-1);
    return box;
}

// Reads the data and not the text, because refresh() replaces the weekday texts with names while
// their data stays "1" to "7". Without a selection the result is an empty string.
QString valueOf(const QComboBox& box) {
    return box.currentIndex() < 0 ? QString() : box.currentData().toString();
}

}  // namespace

AddTaskPage::AddTaskPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent),
      scope_(scope),
      kicker_(new Kicker()),
      intro_(new TextLabel()),
      name_(new QLineEdit()),
      time_(new TaskTimeRow(scope, QString::fromLatin1(kInitialTime))),
      section_(new SectionComboBox(scope.state.copy())),
      schedule_(new QComboBox()),
      date_(makeButton(ButtonKind::outlined, QString())),
      pastDate_(new QLabel()),
      weekday_(makeEmptyChoice("weekdayBox", kWeekdays)),
      monthDay_(makeEmptyChoice("monthDayBox", kMonthDays)),
      save_(new BusyButton(ButtonKind::filled, QString())) {
    setObjectName(QStringLiteral("addTaskPage"));
    setStyleRole(*intro_, "body");
    intro_->setWordWrap(true);
    name_->setObjectName(QStringLiteral("taskNameField"));
    section_->setObjectName(QStringLiteral("sectionBox"));
    section_->setSection(QString::fromLatin1(kInitialSection));
    schedule_->setObjectName(QStringLiteral("scheduleBox"));
    // The texts stay empty until refresh() runs at the end of the constructor. The first item
    // added becomes the current one, so the form starts on "daily".
    for (const ScheduleOption& option : kSchedules) {
        schedule_->addItem(QString(), QString::fromLatin1(option.value));
    }
    date_->setObjectName(QStringLiteral("dateButton"));
    pastDate_->setObjectName(QStringLiteral("pastDateNotice"));
    setStyleRole(*pastDate_, "mutedBody");
    pastDate_->setWordWrap(true);
    pastDate_->hide();
    setButtonIcon(*date_, ButtonKind::outlined, scope.assets, QStringLiteral("calendar_month"));
    save_->setObjectName(QStringLiteral("saveTaskButton"));
    save_->setIdleIcon(
        scope.assets.icon(QStringLiteral("save"), buttonContentColor(ButtonKind::filled)));

    nameField_ = new DecoratedField(name_, {});
    sectionField_ = new DecoratedField(section_, {});
    scheduleField_ = new DecoratedField(schedule_, {});
    weekdayField_ = new DecoratedField(weekday_, {});
    monthDayField_ = new DecoratedField(monthDay_, {});

    auto* card = new AppCard();
    QVBoxLayout* form = card->body();
    form->setSpacing(metrics::partSpacing);
    auto* heading = new QVBoxLayout();
    heading->setSpacing(metrics::spaceSm);
    heading->addWidget(kicker_);
    heading->addWidget(intro_);
    form->addLayout(heading);
    form->addWidget(nameField_);
    form->addWidget(time_);
    form->addWidget(sectionField_);
    form->addWidget(scheduleField_);
    form->addWidget(date_);
    form->addWidget(pastDate_);
    form->addWidget(weekdayField_);
    form->addWidget(monthDayField_);
    form->addWidget(save_);
    addPart(card);

    // The chain follows the form from top to bottom. Fields hidden by the schedule type stay in
    // it, and Qt skips them while they are hidden.
    setTabOrder(name_, time_);
    setTabOrder(time_, section_);
    setTabOrder(section_, schedule_);
    setTabOrder(schedule_, date_);
    setTabOrder(date_, weekday_);
    setTabOrder(weekday_, monthDay_);
    setTabOrder(monthDay_, save_);

    // Connected after the box is filled, so the filling does not trigger it. Going from a specific
    // date to weekly and back leaves no date chosen, since the details are cleared at each change.
    connect(schedule_, &QComboBox::currentIndexChanged, this, [this] {
        clearScheduleDetails();
        showScheduleFields();
    });
    connect(date_, &QPushButton::clicked, this,
            [this] { core::startDetached(chooseDate(), "pickDate"); });
    const auto submit = [this] { _submit(); };
    connect(save_, &QPushButton::clicked, this, submit);
    connect(name_, &QLineEdit::returnPressed, this, submit);
    connect(&scope_.state, &core::AppState::changed, this, &AddTaskPage::refresh);
    refresh();
    // The first entry was selected before the signal was connected, so the fields for it are shown
    // by a direct call.
    showScheduleFields();
}

QString AddTaskPage::time() const {
    return time_->time();
}

QString AddTaskPage::section() const {
    return section_->section();
}

QString AddTaskPage::scheduleType() const {
    return schedule_->currentData().toString();
}

QString AddTaskPage::weekday() const {
    return valueOf(*weekday_);
}

QString AddTaskPage::dayOfMonth() const {
    return valueOf(*monthDay_);
}

// Texts only: what the person has typed or chosen stays as it is.
void AddTaskPage::refresh() {
    const core::CopyText copy = scope_.state.copy();
    const auto t = [&copy](const char* key) { return copy.t(QString::fromLatin1(key)); };
    kicker_->setKickerText(t("addTaskTitle"));
    intro_->setText(t("addTaskIntro"));
    nameField_->setDecoration(inputDecoration(t("taskName"), t("taskNameHint")));
    time_->refresh();
    section_->setLookup(copy);
    sectionField_->setDecoration(inputDecoration(t("routineSection")));
    for (int index = 0; index < schedule_->count(); ++index) {
        schedule_->setItemText(index, t(kSchedules.at(static_cast<std::size_t>(index)).labelKey));
    }
    scheduleField_->setDecoration(inputDecoration(t("schedule")));
    // Day n sits at index n - 1 and takes the key "weekday" followed by n: day 1 is index 0 with
    // "weekday1".
    for (int day = 1; day <= kWeekdays; ++day) {
        weekday_->setItemText(day - 1, copy.t(QStringLiteral("weekday") + QString::number(day)));
    }
    weekdayField_->setDecoration(inputDecoration(t("weekday")));
    monthDayField_->setDecoration(inputDecoration(t("dayOfMonth")));
    save_->setText(t("saveTask"));
    // Besides the language, the current day may have changed since the last call, which can turn a
    // chosen date into a past one.
    refreshDateButton();
}

void AddTaskPage::showScheduleFields() {
    const QString type = scheduleType();
    date_->setVisible(type == QLatin1String("specific_date"));
    // Has to follow the line above, because the past-date notice depends on whether the date
    // button is shown.
    refreshDateButton();
    weekdayField_->setVisible(type == QLatin1String("weekly"));
    monthDayField_->setVisible(type == QLatin1String("monthly"));
}

void AddTaskPage::clearScheduleDetails() {
    chosenDate_.reset();
    // -1 means no selection, which valueOf() reports as an empty string.
    weekday_->setCurrentIndex(-1);
    monthDay_->setCurrentIndex(-1);
    refreshDateButton();
}

void AddTaskPage::refreshDateButton() {
    const core::CopyText copy = scope_.state.copy();
    // The button shows the date key; a screen reader hears the day as the language says it.
    date_->setText(chosenDate_.has_value() ? core::dateKey(*chosenDate_)
                                           : copy.t(QStringLiteral("chooseDate")));
    date_->setAccessibleName(chosenDate_.has_value()
                                 ? QLocale().toString(*chosenDate_, QLocale::LongFormat)
                                 : date_->text());
    pastDate_->setText(copy.t(QStringLiteral("pastDateNotice")));
    // isVisibleTo(this) tells whether the button would show if the page did, so the answer also
    // holds while the page itself is hidden, as during construction. Today does not count as past:
    // on 10 May, a choice of 9 May brings up the notice and 10 May does not.
    const bool past = date_->isVisibleTo(this) && chosenDate_.has_value() &&
                      *chosenDate_ < scope_.state.now().date();
    pastDate_->setVisible(past);
    date_->setAccessibleDescription(past ? pastDate_->text() : QString());
}

// Lets one picker run at a time: a click while another is open ends at the guard. The picker
// starts at the date chosen before, or at today when there is none.
QCoro::Task<> AddTaskPage::chooseDate() {
    if (choosingDate_) {
        co_return;
    }
    choosingDate_ = true;
    // The page may be destroyed while the picker is open, so this pointer is checked before a
    // member is touched after the co_await.
    const QPointer<AddTaskPage> self(this);
    const QDateTime now = scope_.state.now();
    const DateRange range{now.addSecs(-kDatePastSeconds).date(),
                          now.addSecs(kDateAheadSeconds).date()};
    const std::optional<QDate> picked =
        co_await pickDate(date_, scope_.state.copy(), chosenDate_.value_or(now.date()), range);
    if (self == nullptr) {
        co_return;
    }
    // Reset even when no date was picked; otherwise the guard would swallow every later click.
    choosingDate_ = false;
    if (picked.has_value()) {
        chosenDate_ = *picked;
        refreshDateButton();
    }
}

// Takes a snapshot of the form, filling just the detail that belongs to the schedule type. Weekly
// with the third weekday gives a recurrenceValue of "3" and an empty scheduleDate; daily leaves
// both empty. A detail not yet chosen is also sent as an empty string.
void AddTaskPage::_submit() {
    const QString type = scheduleType();
    core::NewTaskInput input{
        .category = section(),
        .customName = name_->text(),
        .recurrenceValue = type == QLatin1String("weekly")    ? weekday()
                           : type == QLatin1String("monthly") ? dayOfMonth()
                                                              : QString(),
        .scheduleDate = type == QLatin1String("specific_date") && chosenDate_.has_value()
                            ? core::dateKey(*chosenDate_)
                            : QString(),
        .scheduleType = type,
        .time = time(),
    };
    core::AppState& state = scope_.state;
    // The save action holds the state by reference and its own copy of the input, so it does not
    // reach back into the page's fields.
    startSaveWithFeedback(state, [&state, input] { return state.addTask(input); },
                          {.page = this,
                           .where = "addTask",
                           .button = save_,
                           .doneKey = QStringLiteral("taskSaved"),
                           .finished = [this](bool saved) {
                               if (saved) {
                                   clearForm();
                               }
                           }});
}

void AddTaskPage::clearForm() {
    name_->clear();
    // Back to "Every day", which also clears the date, the weekday and the day of the month.
    schedule_->setCurrentIndex(0);
    // Setting index 0 emits no change signal when "daily" is already current, so the details are
    // cleared directly as well.
    clearScheduleDetails();
}

}  // namespace mirelo::ui
