#pragma once

#include <qcoro/qcorotask.h>
#include <QDate>
#include <optional>

#include "ui/app_scope.h"
#include "ui/widgets/app_page.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mirelo::ui {

class BusyButton;
class DecoratedField;
class Kicker;
class SectionComboBox;
class TaskTimeRow;

// The Task tab: a form that adds one task with a name, a time, a section and a schedule. After
// a save the name and the schedule start over while the time and the section stay, ready for the
// next task of the same part of the day; a refused save keeps everything as typed.
class AddTaskPage : public AppPage {
    Q_OBJECT

  public:
    static constexpr const char* kInitialTime = "18:00";
    static constexpr const char* kInitialSection = "afternoon";

    explicit AddTaskPage(const AppScope& scope, QWidget* parent = nullptr);

    // The form's values.
    QString time() const;
    QString section() const;
    QString scheduleType() const;
    std::optional<QDate> chosenDate() const { return chosenDate_; }
    QString weekday() const;
    QString dayOfMonth() const;

    QLineEdit* nameField() const { return name_; }
    TaskTimeRow* timeRow() const { return time_; }
    SectionComboBox* sectionBox() const { return section_; }
    QComboBox* scheduleBox() const { return schedule_; }
    QPushButton* dateButton() const { return date_; }
    // Shown while the chosen date is already over: such a task never shows again.
    QLabel* pastDateNotice() const { return pastDate_; }
    QComboBox* weekdayBox() const { return weekday_; }
    QComboBox* monthDayBox() const { return monthDay_; }
    BusyButton* saveButton() const { return save_; }

  private:
    void refresh();
    void showScheduleFields();
    void clearScheduleDetails();
    void refreshDateButton();
    QCoro::Task<> chooseDate();
    void _submit();
    void clearForm();

    AppScope scope_;
    Kicker* kicker_;
    QLabel* intro_;
    QLineEdit* name_;
    DecoratedField* nameField_;
    TaskTimeRow* time_;
    SectionComboBox* section_;
    DecoratedField* sectionField_;
    QComboBox* schedule_;
    DecoratedField* scheduleField_;
    QPushButton* date_;
    QLabel* pastDate_;
    QComboBox* weekday_;
    DecoratedField* weekdayField_;
    QComboBox* monthDay_;
    DecoratedField* monthDayField_;
    BusyButton* save_;
    std::optional<QDate> chosenDate_;
    bool choosingDate_ = false;
};

}  // namespace mirelo::ui
