/*
 * Maps a feeling to what is shown for it: its label key, its guided steps and its picture path.
 * The step tables are compile-time constants that hold text keys, not display text, and nest
 * through spans. A lookup with an unknown id ends at the `good` feeling, and a feeling without a
 * branch of its own gets the good steps. Flattening a table yields pointers into it, so no step is
 * copied.
 */
#include "core/feelings.h"

#include <QDate>

#include "core/date_keys.h"
#include "core/personal_details.h"

namespace mirelo::core {
namespace {

// Shared by the overwhelmed and distressed lists, so a change here shows in both.
constexpr GuidedStep kTinyTask{"stepTinyTask", "stepTinyTaskDetail", {}};

constexpr std::array<GuidedStep, 2> kGoodSteps{{
    {"stepWin", "stepWinDetail", {}},
    {"stepNextRoutine", "stepNextRoutineDetail", {}},
}};
constexpr std::array<GuidedStep, 2> kUncertainSteps{{
    {"stepReduceChoices", "stepReduceChoicesDetail", {}},
    {"stepTimer", "stepTimerDetail", {}},
}};
// Has to stand before the table that refers to it and keep static storage, because the parent step
// holds only a span over these elements.
constexpr std::array<GuidedStep, 2> kEnvironmentSubSteps{{
    {"stepComfortAid", "stepComfortAidDetail", {}},
    {"stepQuietArea", "stepQuietAreaDetail", {}},
}};
constexpr std::array<GuidedStep, 3> kOverwhelmedSteps{{
    {"stepEnvironment", "stepEnvironmentDetail", kEnvironmentSubSteps},
    {"stepBreathing", "stepBreathingDetail", {}},
    kTinyTask,
}};
constexpr std::array<GuidedStep, 3> kFrustratedSteps{{
    {"stepPosture", "stepPostureDetail", {}},
    {"stepObstacle", "stepObstacleDetail", {}},
    {"stepConcrete", "stepConcreteDetail", {}},
}};
constexpr std::array<GuidedStep, 1> kSafetySubSteps{{
    {"stepNotify", "stepNotifyDetail", {}},
}};
constexpr std::array<GuidedStep, 3> kDistressedSteps{{
    {"stepSafety", "stepSafetyDetail", kSafetySubSteps},
    {"stepGrounding", "stepGroundingDetail", {}},
    kTinyTask,
}};

}  // namespace

// The reference points into the constant `kFeelings` table, so it stays valid for the whole run.
// The fallback relies on that table not being empty.
const Feeling& feelingById(const QString& id) {
    for (const Feeling& feeling : kFeelings) {
        if (id == QLatin1String(feeling.id)) {
            return feeling;
        }
    }
    return kFeelings.front();
}

QString feelingLabelKey(const QString& id) {
    return QString::fromLatin1(feelingById(id).labelKey);
}

// Matches on the id text, so an id renamed in `kFeelings` but not here would silently fall through
// to the good steps.
std::span<const GuidedStep> guidedStepsFor(const Feeling& feeling) {
    const QLatin1String id(feeling.id);
    if (id == QLatin1String("uncertain")) {
        return kUncertainSteps;
    }
    if (id == QLatin1String("overwhelmed")) {
        return kOverwhelmedSteps;
    }
    if (id == QLatin1String("frustrated")) {
        return kFrustratedSteps;
    }
    if (id == QLatin1String("distressed")) {
        return kDistressedSteps;
    }
    return kGoodSteps;
}

// Depth-first recursion: for the overwhelmed steps it gives stepEnvironment at 0, stepComfortAid
// and stepQuietArea at 1, then stepBreathing and stepTinyTask at 0. The entries point into
// `steps`, which must outlive the list.
QList<FlatGuidedStep> flattenGuidedSteps(std::span<const GuidedStep> steps, int depth) {
    QList<FlatGuidedStep> flat;
    for (const GuidedStep& step : steps) {
        flat.append({&step, depth});
        flat.append(flattenGuidedSteps(step.subSteps, depth + 1));
    }
    return flat;
}

// Trimming only decides whether a part is blank; kept parts retain their own spaces, so "a | |b"
// gives "a " and "b".
QStringList splitExerciseSteps(const QString& stepsText) {
    QStringList steps;
    for (const QString& part : stepsText.split(QLatin1Char('|'))) {
        if (!part.trimmed().isEmpty()) {
            steps.append(part);
        }
    }
    return steps;
}

// A recognised age range wins over the date of birth, which is consulted only when the range is
// none of the four known values. An adult with gender "female" feeling good gets
// "assets/images/emotions/adult-female-good.png".
QString emotionAssetPath(const PersonalDetails& details, const Feeling& feeling, QDate today) {
    QString ageGroup;
    if (details.ageRange == QLatin1String("child") || details.ageRange == QLatin1String("teen")) {
        ageGroup = details.ageRange;
    } else if (details.ageRange == QLatin1String("adult") ||
               details.ageRange == QLatin1String("family")) {
        ageGroup = QStringLiteral("adult");
    } else {
        ageGroup = ageGroupForAge(ageFromDateKey(details.dateOfBirth, today));
    }
    // Any value other than "female", an empty one included, selects the male picture, so the path
    // always has a gender part.
    const QString gender = details.gender == QLatin1String("female") ? QStringLiteral("female")
                                                                     : QStringLiteral("male");
    return QStringLiteral("assets/images/emotions/") + ageGroup + QLatin1Char('-') + gender +
           QLatin1Char('-') + QLatin1String(feeling.id) + QStringLiteral(".png");
}

}  // namespace mirelo::core
