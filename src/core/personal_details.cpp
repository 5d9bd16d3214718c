/*
 * Converts the support profile to and from a JSON object. Loading starts from the struct's
 * defaults, overwrites them with what is stored, then settles the age group and goal. A field of
 * the wrong type throws, so no half-read profile comes back. Both directions spell out the same
 * keys, so a field added to one needs adding to the other.
 */
#include "core/personal_details.h"

#include <algorithm>

#include "core/date_keys.h"
#include "core/profile_choices.h"

namespace mirelo::core {
namespace {

bool isKnownAgeRange(const QString& value) {
    return std::any_of(
        kAgeRangeChoices.cbegin(), kAgeRangeChoices.cend(),
        [&](const ProfileChoice& choice) { return value == QLatin1String(choice.value); });
}

}  // namespace

QString ageGroupForAge(std::optional<int> age) {
    // The bounds: 18 is adult, 17 and 12 are teen, 11 is child.
    if (!age || *age > 17) {
        return QStringLiteral("adult");
    }
    return *age >= 12 ? QStringLiteral("teen") : QStringLiteral("child");
}

PersonalDetails PersonalDetails::fromJson(const Json& object, QDate today) {
    PersonalDetails d;
    d.fullName = readText(object, "fullName", d.fullName);
    // Kept apart, since absence has to be told from a stored value until the birth date is read.
    const std::optional<QString> storedAgeRange = readOptionalText(object, "ageRange");
    d.email = readText(object, "email", d.email);
    d.gender = readText(object, "gender", d.gender);
    d.supportLevel = readText(object, "supportLevel", d.supportLevel);
    d.caregiverName = readText(object, "caregiverName", d.caregiverName);
    d.caregiverPhone = readText(object, "caregiverPhone", d.caregiverPhone);
    d.contact = readText(object, "contact", d.contact);
    d.emergencyContact = readText(object, "emergencyContact", d.emergencyContact);
    d.dateOfBirth = readText(object, "dateOfBirth", d.dateOfBirth);
    d.allergies = readText(object, "allergies", d.allergies);
    d.medications = readText(object, "medications", d.medications);
    d.medicalNotes = readText(object, "medicalNotes", d.medicalNotes);
    d.sensoryPreferences = readText(object, "sensoryPreferences", d.sensoryPreferences);
    d.primaryGoal = readText(object, "primaryGoal", d.primaryGoal);

    // A stored group wins over the birth date, even when the two disagree.
    d.ageRange =
        storedAgeRange ? *storedAgeRange : ageGroupForAge(ageFromDateKey(d.dateOfBirth, today));
    // Stored text is not checked on reading, so an unlisted group is replaced here.
    if (!isKnownAgeRange(d.ageRange)) {
        d.ageRange = QStringLiteral("adult");
    }
    if (d.primaryGoal == QLatin1String("school")) {
        d.primaryGoal = QStringLiteral("study");
    }
    return d;
}

// Writes the age group even if it was worked out from the birth date, so the next load takes it as
// stored and does not compute it again.
Json PersonalDetails::toJson() const {
    Json object = Json::object();
    object["fullName"] = jsonText(fullName);
    object["ageRange"] = jsonText(ageRange);
    object["email"] = jsonText(email);
    object["gender"] = jsonText(gender);
    object["supportLevel"] = jsonText(supportLevel);
    object["caregiverName"] = jsonText(caregiverName);
    object["caregiverPhone"] = jsonText(caregiverPhone);
    object["contact"] = jsonText(contact);
    object["emergencyContact"] = jsonText(emergencyContact);
    object["dateOfBirth"] = jsonText(dateOfBirth);
    object["allergies"] = jsonText(allergies);
    object["medications"] = jsonText(medications);
    object["medicalNotes"] = jsonText(medicalNotes);
    object["sensoryPreferences"] = jsonText(sensoryPreferences);
    object["primaryGoal"] = jsonText(primaryGoal);
    return object;
}

}  // namespace mirelo::core
