#pragma once

#include <QDate>
#include <QString>

#include "core/json_support.h"

namespace mirelo::core {

// The local support profile; changed only as a whole.
struct PersonalDetails {
    QString fullName;
    QString ageRange = QStringLiteral("adult");
    QString email;
    QString gender = QStringLiteral("male");
    QString supportLevel = QStringLiteral("moderate");
    QString caregiverName;
    QString caregiverPhone;
    QString contact;
    QString emergencyContact;
    QString dateOfBirth;
    QString allergies;
    QString medications;
    QString medicalNotes;
    QString sensoryPreferences;
    QString primaryGoal = QStringLiteral("routine");

    // `today` dates an age group that older documents did not store.
    static PersonalDetails fromJson(const Json& object, QDate today);
    Json toJson() const;

    bool operator==(const PersonalDetails&) const = default;
};

// "child", "teen" or "adult" for an age in years, or "adult" when unknown.
QString ageGroupForAge(std::optional<int> age);

}  // namespace mirelo::core
