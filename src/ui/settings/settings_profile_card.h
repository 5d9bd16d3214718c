#pragma once

#include <qcoro/qcorotask.h>
#include <QDate>

#include "core/personal_details.h"
#include "ui/app_scope.h"
#include "ui/widgets/app_card.h"

class QLineEdit;

namespace mirelo::ui {

class BusyButton;
class DecoratedField;
class GrowingTextField;
class ListTileButton;
class ProfileChoiceBox;
class SectionTitle;

// The local support profile as a form. It is filled from the state once, when made; after that
// it holds the person's edits, whatever the state does, until they press save.
class SettingsProfileCard : public AppCard {
    Q_OBJECT

  public:
    explicit SettingsProfileCard(const AppScope& scope, QWidget* parent = nullptr);

    QLineEdit* nameField() const { return name_; }
    QLineEdit* emailField() const { return email_; }
    QLineEdit* contactField() const { return contact_; }
    QLineEdit* caregiverNameField() const { return caregiverName_; }
    QLineEdit* caregiverPhoneField() const { return caregiverPhone_; }
    QLineEdit* emergencyContactField() const { return emergencyContact_; }
    QLineEdit* calmingAidField() const { return calmingAid_; }
    GrowingTextField* allergiesField() const { return allergies_; }
    GrowingTextField* medicationsField() const { return medications_; }
    GrowingTextField* medicalNotesField() const { return medicalNotes_; }
    ProfileChoiceBox* ageBox() const { return age_; }
    ProfileChoiceBox* genderBox() const { return gender_; }
    ProfileChoiceBox* supportBox() const { return support_; }
    ProfileChoiceBox* goalBox() const { return goal_; }
    ListTileButton* dateOfBirthRow() const { return dateOfBirthRow_; }
    BusyButton* saveButton() const { return save_; }
    const QString& dateOfBirth() const { return dateOfBirth_; }

    // The day the date-of-birth picker opens on, and the days it offers, as of `today`.
    QDate pickerStartDay(QDate today) const;

  private:
    void fill(const core::PersonalDetails& details);
    void refresh();
    void setDateOfBirth(const QString& key);
    core::PersonalDetails formDetails() const;
    QCoro::Task<> pickDateOfBirth();
    void save();

    AppScope scope_;
    SectionTitle* title_;
    QLineEdit* name_;
    ProfileChoiceBox* age_;
    QLineEdit* email_;
    QLineEdit* contact_;
    QLineEdit* caregiverName_;
    QLineEdit* caregiverPhone_;
    QLineEdit* emergencyContact_;
    ListTileButton* dateOfBirthRow_;
    ProfileChoiceBox* gender_;
    ProfileChoiceBox* support_;
    ProfileChoiceBox* goal_;
    QLineEdit* calmingAid_;
    GrowingTextField* allergies_;
    GrowingTextField* medications_;
    GrowingTextField* medicalNotes_;
    BusyButton* save_;
    QList<std::pair<DecoratedField*, const char*>> labelled_;
    // The date of birth editor's text: set only by the picker.
    QString dateOfBirth_;
    bool picking_ = false;
};

}  // namespace mirelo::ui
