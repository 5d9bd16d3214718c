/*
 * Lets a person edit their profile in a form kept apart from the app state. The constructor fills
 * the fields once from the stored details; later changes of the state only run the refresh of the
 * texts, which leaves the edits alone. The date of birth is not typed: it is held as a date key,
 * set by the picker's coroutine and shown on its row by the refresh. Saving gathers the whole form
 * into one details value and hands it to the state.
 */
#include "ui/settings/settings_profile_card.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "core/profile_choices.h"
#include "ui/save_with_feedback.h"
#include "ui/settings/profile_choice_box.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/date_picker.h"
#include "ui/widgets/growing_text_field.h"
#include "ui/widgets/input_decoration.h"
#include "ui/widgets/list_tile_button.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

// Someone of working age when nothing is stored yet.
constexpr int kDefaultAgeYears = 18;
// The picker's range starts on 1 January of this year and ends today, so no future day is offered.
constexpr int kFirstBirthYear = 1900;

// The hints only guide an input method such as an on-screen keyboard. They validate nothing, so a
// field's text may still hold other characters.
QLineEdit* lineField(const char* name, Qt::InputMethodHints hints = Qt::ImhNone) {
    auto* field = new QLineEdit();
    field->setObjectName(QString::fromLatin1(name));
    field->setInputMethodHints(hints);
    return field;
}

}  // namespace

SettingsProfileCard::SettingsProfileCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      name_(lineField("profileName")),
      age_(new ProfileChoiceBox(core::kAgeRangeChoices)),
      email_(lineField("profileEmail", Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase)),
      contact_(lineField("profileContact", Qt::ImhDialableCharactersOnly)),
      caregiverName_(lineField("profileCaregiverName")),
      caregiverPhone_(lineField("profileCaregiverPhone", Qt::ImhDialableCharactersOnly)),
      emergencyContact_(lineField("profileEmergencyContact", Qt::ImhDialableCharactersOnly)),
      dateOfBirthRow_(
          new ListTileButton(scope.assets.icon(QStringLiteral("cake"), colors::primary),
                             scope.assets.icon(QStringLiteral("edit"), colors::onSurfaceVariant))),
      gender_(new ProfileChoiceBox(core::kGenderChoices, QStringLiteral("male"))),
      support_(new ProfileChoiceBox(core::kSupportLevelChoices)),
      goal_(new ProfileChoiceBox(core::kPrimaryGoalChoices)),
      calmingAid_(lineField("profileCalmingAid")),
      allergies_(new GrowingTextField(2, 4)),
      medications_(new GrowingTextField(2, 4)),
      medicalNotes_(new GrowingTextField(3, 6)),
      save_(new BusyButton(ButtonKind::filled, QString())) {
    setObjectName(QStringLiteral("settingsProfileCard"));
    title_->setObjectName(QStringLiteral("personalDetailsTitle"));
    age_->setObjectName(QStringLiteral("profileAgeRange"));
    gender_->setObjectName(QStringLiteral("profileGender"));
    support_->setObjectName(QStringLiteral("profileSupportLevel"));
    goal_->setObjectName(QStringLiteral("profileGoal"));
    dateOfBirthRow_->setObjectName(QStringLiteral("profileDateOfBirth"));
    allergies_->setObjectName(QStringLiteral("profileAllergies"));
    medications_->setObjectName(QStringLiteral("profileMedications"));
    medicalNotes_->setObjectName(QStringLiteral("profileMedicalNotes"));
    save_->setObjectName(QStringLiteral("saveProfileButton"));
    save_->setIdleIcon(
        scope.assets.icon(QStringLiteral("save"), buttonContentColor(ButtonKind::filled)));

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(title_);
    // Wraps a field and remembers the wrapper with its text key, so that refresh can label it in
    // the current language; until then the decoration is empty. The key is kept as a pointer, not
    // copied, so it must outlive the card, as the string literals below do.
    const auto addField = [this, layout](QWidget* field, const char* labelKey) {
        auto* decorated = new DecoratedField(field, {});
        labelled_.append({decorated, labelKey});
        layout->addWidget(decorated);
    };
    addField(name_, "fullName");
    addField(age_, "ageRange");
    addField(email_, "email");
    addField(contact_, "contact");
    addField(caregiverName_, "caregiverName");
    addField(caregiverPhone_, "caregiverPhone");
    addField(emergencyContact_, "emergencyContact");
    // Added without the helper because the row shows its own title and value, which refresh sets
    // by name.
    layout->addWidget(dateOfBirthRow_);
    addField(gender_, "gender");
    addField(support_, "supportLevel");
    addField(goal_, "primaryGoal");
    addField(calmingAid_, "preferredCalmingAid");
    addField(allergies_, "allergies");
    addField(medications_, "medications");
    addField(medicalNotes_, "medicalNotes");
    layout->addWidget(save_, 0, Qt::AlignLeft);

    // The picker is a coroutine that a click handler cannot wait for, so it is started detached
    // and named for that call.
    connect(dateOfBirthRow_, &QAbstractButton::clicked, this,
            [this] { core::startDetached(pickDateOfBirth(), "pickDateOfBirth"); });
    connect(save_, &QPushButton::clicked, this, &SettingsProfileCard::save);
    // Comes before the first refresh, which shows the date of birth that this call stores.
    fill(scope_.state.personalDetails());
    connect(&scope_.state, &core::AppState::changed, this, &SettingsProfileCard::refresh);
    refresh();
}

// The counterpart of formDetails(): a detail added to one belongs in the other too. The calming
// aid field is the one whose name differs from its detail, sensoryPreferences.
void SettingsProfileCard::fill(const core::PersonalDetails& details) {
    name_->setText(details.fullName);
    email_->setText(details.email);
    contact_->setText(details.contact);
    caregiverName_->setText(details.caregiverName);
    caregiverPhone_->setText(details.caregiverPhone);
    emergencyContact_->setText(details.emergencyContact);
    calmingAid_->setText(details.sensoryPreferences);
    allergies_->setPlainText(details.allergies);
    medications_->setPlainText(details.medications);
    medicalNotes_->setPlainText(details.medicalNotes);
    age_->setValue(details.ageRange);
    gender_->setValue(details.gender);
    support_->setValue(details.supportLevel);
    goal_->setValue(details.primaryGoal);
    dateOfBirth_ = details.dateOfBirth;
}

// Only the texts follow the state: the form's values are the person's.
void SettingsProfileCard::refresh() {
    const core::CopyText copy = scope_.state.copy();
    title_->setText(copy.t(QStringLiteral("personalDetails")));
    for (const auto& [field, key] : std::as_const(labelled_)) {
        field->setDecoration(inputDecoration(copy.t(QString::fromLatin1(key))));
    }
    for (ProfileChoiceBox* box : {age_, gender_, support_, goal_}) {
        box->setLookup(copy);
    }
    dateOfBirthRow_->setTitle(copy.t(QStringLiteral("dateOfBirth")));
    // An empty key shows the "notSet" text; otherwise the key itself is shown, in its stored form
    // and not in a format of the language.
    dateOfBirthRow_->setValue(dateOfBirth_.isEmpty() ? copy.t(QStringLiteral("notSet"))
                                                     : dateOfBirth_);
    save_->setText(copy.t(QStringLiteral("saveProfile")));
    save_->setAccessibleName(save_->text());
}

// Changes only the form, then refreshes so that the row shows the new key. The state learns of it
// when the person saves.
void SettingsProfileCard::setDateOfBirth(const QString& key) {
    dateOfBirth_ = key;
    refresh();
}

// Starts on the date already in the form, saved or not. When the key holds no readable date it
// falls back to 1 January, 18 years back: with today as 15 June 2030, that is 1 January 2012.
QDate SettingsProfileCard::pickerStartDay(QDate today) const {
    const std::optional<QDateTime> stored = core::parseDateKey(dateOfBirth_);
    if (stored.has_value()) {
        return stored->date();
    }
    return {today.year() - kDefaultAgeYears, 1, 1};
}

QCoro::Task<> SettingsProfileCard::pickDateOfBirth() {
    // The picker is awaited while the window stays live, so a second click can arrive before the
    // first has its answer; it ends here and opens nothing.
    if (picking_) {
        co_return;
    }
    picking_ = true;
    // The card can be destroyed while the coroutine is suspended. This pointer lives in the
    // coroutine's frame and turns null when that happens.
    const QPointer<SettingsProfileCard> self(this);
    const QDate today = scope_.state.now().date();
    // The picker brings a start day outside the range to its nearest end.
    const std::optional<QDate> picked =
        co_await pickDate(this, scope_.state.copy(), pickerStartDay(today),
                          DateRange{QDate(kFirstBirthYear, 1, 1), today});
    // Has to be the first step after the wait: the lines below touch members, which are gone if
    // the card is.
    if (self == nullptr) {
        co_return;
    }
    picking_ = false;
    // No day picked leaves the earlier date as it was.
    if (picked.has_value()) {
        setDateOfBirth(core::dateKey(*picked));
    }
}

// Starts from a default-made value, so a detail that is not copied here would be saved as its
// default, over what was stored. Typed texts lose the white space at both ends: "  Ana " becomes
// "Ana", and a field of spaces only becomes empty. The choice boxes' values are taken as they are.
core::PersonalDetails SettingsProfileCard::formDetails() const {
    core::PersonalDetails details;
    details.fullName = name_->text().trimmed();
    details.email = email_->text().trimmed();
    details.contact = contact_->text().trimmed();
    details.caregiverName = caregiverName_->text().trimmed();
    details.caregiverPhone = caregiverPhone_->text().trimmed();
    details.emergencyContact = emergencyContact_->text().trimmed();
    details.dateOfBirth = dateOfBirth_.trimmed();
    details.allergies = allergies_->toPlainText().trimmed();
    details.medications = medications_->toPlainText().trimmed();
    details.medicalNotes = medicalNotes_->toPlainText().trimmed();
    details.sensoryPreferences = calmingAid_->text().trimmed();
    details.ageRange = age_->value();
    details.gender = gender_->value();
    details.supportLevel = support_->value();
    details.primaryGoal = goal_->value();
    return details;
}

// The form keeps what was typed either way; after a failure the state keeps the details until a
// later save succeeds.
void SettingsProfileCard::save() {
    // The form is read at the moment of the press and the save owns that copy, so what is typed
    // while it runs waits for the next save. The operation itself captures the state and not the
    // card.
    core::AppState& state = scope_.state;
    startSaveWithFeedback(
        state, [&state, details = formDetails()] { return state.savePersonalDetails(details); },
        {.page = this,
         .where = "savePersonalDetails",
         .button = save_,
         .doneKey = QStringLiteral("profileSaved")});
}

}  // namespace mirelo::ui
