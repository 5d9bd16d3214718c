#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <span>

namespace mirelo::core {

struct PersonalDetails;

// A feeling the user can pick; `icon` is a Material Symbols name, `color` an #RRGGBB text.
struct Feeling {
    const char* id;
    const char* labelKey;
    const char* messageKey;
    const char* icon;
    const char* color;
    bool urgent;
};

inline constexpr std::array<Feeling, 5> kFeelings{{
    {"good", "feelingGood", "feelingGoodMsg", "sentiment_satisfied", "#18794E", false},
    {"uncertain", "feelingUncertain", "feelingUncertainMsg", "help", "#1F5EFF", false},
    {"overwhelmed", "feelingOverwhelmed", "feelingOverwhelmedMsg", "waves", "#B76E00", true},
    {"frustrated", "feelingFrustrated", "feelingFrustratedMsg", "bolt", "#C2410C", true},
    {"distressed", "feelingDistressed", "feelingDistressedMsg", "priority_high", "#B42318", true},
}};

// The feeling with this id, or the first one (`good`) for an unknown id.
const Feeling& feelingById(const QString& id);
QString feelingLabelKey(const QString& id);

// A guided step with its nested sub-steps.
struct GuidedStep {
    const char* titleKey;
    const char* detailKey;
    std::span<const GuidedStep> subSteps;
};

struct FlatGuidedStep {
    const GuidedStep* step;
    int depth;
};

std::span<const GuidedStep> guidedStepsFor(const Feeling& feeling);
// Reading order: each step directly followed by its sub-steps, one level deeper.
QList<FlatGuidedStep> flattenGuidedSteps(std::span<const GuidedStep> steps, int depth = 0);

// A short calming exercise; its title key is also its id.
struct CalmExercise {
    const char* titleKey;
    const char* bodyKey;
    const char* stepsKey;
    const char* icon;
};

inline constexpr std::array<CalmExercise, 4> kCalmExercises{{
    {"exerciseBreathing", "exerciseBreathingBody", "exerciseBreathingSteps", "air"},
    {"exerciseSensoryPause", "exerciseSensoryPauseBody", "exerciseSensoryPauseSteps",
     "hearing_disabled"},
    {"exerciseOverloaded", "exerciseOverloadedBody", "exerciseOverloadedSteps", "pause_circle"},
    {"exerciseAskHelp", "exerciseAskHelpBody", "exerciseAskHelpSteps", "support_agent"},
}};

// The steps of an exercise's "|"-joined text, without empty or blank parts.
QStringList splitExerciseSteps(const QString& stepsText);

// "assets/images/emotions/<age group>-<gender>-<feeling>.png" for the profile.
QString emotionAssetPath(const PersonalDetails& details, const Feeling& feeling, QDate today);

}  // namespace mirelo::core
