/*
 * Maps stored profile values to text keys by searching the choice tables, with a fixed key for
 * each kind when no entry matches.
 */
#include "core/profile_choices.h"

#include <algorithm>

namespace mirelo::core {
namespace {

template <std::size_t N>
QString textKeyOf(const std::array<ProfileChoice, N>& choices, const QString& value,
                  const char* otherwise) {
    // The comparison is case-sensitive and the first match wins.
    const auto found = std::find_if(choices.cbegin(), choices.cend(), [&](const ProfileChoice& c) {
        return value == QLatin1String(c.value);
    });
    return QString::fromLatin1(found == choices.cend() ? otherwise : found->textKey);
}

}  // namespace

QString ageRangeTextKey(const QString& ageRange) {
    return textKeyOf(kAgeRangeChoices, ageRange, "ageAdult");
}

QString genderTextKey(const QString& gender) {
    return textKeyOf(kGenderChoices, gender, "genderMale");
}

QString supportLevelTextKey(const QString& supportLevel) {
    return textKeyOf(kSupportLevelChoices, supportLevel, "supportModerate");
}

QString primaryGoalTextKey(const QString& primaryGoal) {
    // PersonalDetails::fromJson makes the same change on loading; here it covers a goal that has
    // not been through it.
    const QString goal =
        primaryGoal == QLatin1String("school") ? QStringLiteral("study") : primaryGoal;
    return textKeyOf(kPrimaryGoalChoices, goal, "goalRoutine");
}

}  // namespace mirelo::core
