#pragma once

#include <QString>
#include <array>

namespace mirelo::core {

// One value of a profile field and the catalogue key of its text.
struct ProfileChoice {
    const char* value;
    const char* textKey;
};

// The choices of the local profile, in the order the form offers them.
inline constexpr std::array<ProfileChoice, 4> kAgeRangeChoices{{
    {"child", "ageChild"},
    {"teen", "ageTeen"},
    {"adult", "ageAdult"},
    {"family", "ageFamily"},
}};
inline constexpr std::array<ProfileChoice, 2> kGenderChoices{{
    {"male", "genderMale"},
    {"female", "genderFemale"},
}};
inline constexpr std::array<ProfileChoice, 3> kSupportLevelChoices{{
    {"low", "supportLow"},
    {"moderate", "supportModerate"},
    {"severe", "supportSevere"},
}};
inline constexpr std::array<ProfileChoice, 7> kPrimaryGoalChoices{{
    {"routine", "goalRoutine"},
    {"focus", "goalFocus"},
    {"calm", "goalCalm"},
    {"autonomy", "goalAutonomy"},
    {"sleep", "goalSleep"},
    {"study", "goalSchool"},
    {"work", "goalWork"},
}};

// The text key of a stored value. A value outside the list reads as the field's default: adult,
// male, moderate support, routine; the old goal "school" reads as "study".
QString ageRangeTextKey(const QString& ageRange);
QString genderTextKey(const QString& gender);
QString supportLevelTextKey(const QString& supportLevel);
QString primaryGoalTextKey(const QString& primaryGoal);

}  // namespace mirelo::core
