/*
 * Checks the functions that turn a stored profile value into the key of its display text, and the
 * tables of choices behind the profile. The first test calls each function with known and unknown
 * values; the second looks up the key of every choice in the text catalogue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "core/profile_choices.h"
#include "core/text_catalogue.h"

namespace mirelo::core {
namespace {

TEST(ProfileChoices, StoredValuesReadAsTheirTextKeyAndOthersAsTheDefault) {
    struct Case {
        // One callable type lets the four lookup functions share a table.
        std::function<QString(const QString&)> keyOf;
        const char* value;
        const char* key;
    };
    // Values match exactly, case included: "Severe" is not "severe" and reads as supportModerate.
    // Both "study" and "school" lead to goalSchool.
    const Case cases[] = {
        {ageRangeTextKey, "child", "ageChild"},
        {ageRangeTextKey, "teen", "ageTeen"},
        {ageRangeTextKey, "family", "ageFamily"},
        {ageRangeTextKey, "adult", "ageAdult"},
        {ageRangeTextKey, "elder", "ageAdult"},
        {genderTextKey, "female", "genderFemale"},
        {genderTextKey, "male", "genderMale"},
        {genderTextKey, "", "genderMale"},
        {supportLevelTextKey, "low", "supportLow"},
        {supportLevelTextKey, "severe", "supportSevere"},
        {supportLevelTextKey, "Severe", "supportModerate"},
        {primaryGoalTextKey, "study", "goalSchool"},
        {primaryGoalTextKey, "school", "goalSchool"},
        {primaryGoalTextKey, "work", "goalWork"},
        {primaryGoalTextKey, "dance", "goalRoutine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.keyOf(QString::fromLatin1(c.value)), QString::fromLatin1(c.key));
    }
}

// A key the catalogue lacks would show as the key itself in some language.
TEST(ProfileChoices, EveryChoiceHasItsTextInEveryLanguage) {
    // Spans let tables of different lengths sit in one array.
    const std::span<const ProfileChoice> tables[] = {kAgeRangeChoices, kGenderChoices,
                                                     kSupportLevelChoices, kPrimaryGoalChoices};
    // Only these four codes are checked, so a language added to the catalogue has to be added here
    // too.
    for (const char* language : {"pt", "en", "es", "fr"}) {
        for (const std::span<const ProfileChoice> table : tables) {
            for (const ProfileChoice& choice : table) {
                EXPECT_NE(TextCatalogue::mainCatalogue().find(QString::fromLatin1(language),
                                                              QString::fromLatin1(choice.textKey)),
                          nullptr)
                    << language << " " << choice.textKey;
            }
        }
    }
}

}  // namespace
}  // namespace mirelo::core
