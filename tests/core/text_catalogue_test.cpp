/*
 * Checks the two text catalogues, the main one and the one for the welcome screen, both as JSON
 * resources and through the classes that read them. A parameterised test runs over both and
 * compares structure: languages, key sets, blank texts and the keys that must exist. The remaining
 * tests compare chosen texts word for word and check the step lists that are stored as one string.
 * Adding a language means extending the language list, the QuotedText columns and the arrays built
 * from them together, because they are matched by position.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>

#include "core/copy_text.h"
#include "core/json_support.h"
#include "core/text_catalogue.h"

namespace mirelo::core {
namespace {

// The order is part of the check. The languages in the JSON file must come in this sequence, and
// the exact-text tests use the same index for this list and for their array of expected texts.
const QStringList kLanguages = {"pt", "en", "es", "fr"};

// Every key the screens and the stored data rely on, grouped as the screens use them.
const QStringList kMainKeys = {
    // Brand, navigation and shared controls
    "brandName", "navToday", "navAdd", "navCheckIn", "navCalm", "navSettings", "navClinic",
    "language", "portuguese", "english", "spanish", "french", "footer", "close", "cancel", "delete",
    "edit",
    // Privacy consent
    "privacyTitle", "privacyIntro", "privacyBulletLocal", "privacyBulletConsent",
    "privacyBulletGdpr", "privacyAccept",
    // Daily check-in
    "checkInTitle", "checkInIntro", "mood", "energy", "stress", "sleep", "low", "medium", "high",
    "sleepBad", "sleepOk", "sleepGood", "optionalNote", "optionalNoteHint", "saveCheckIn",
    "checkInSaved", "recentCheckIns", "noHistory",
    // Calm support
    "calmTitle", "calmIntro", "activeSupportPath", "urgentFeeling", "feelingSaved",
    "profileSnapshot", "sendSos", "sosSent", "feelingGood", "feelingUncertain",
    "feelingOverwhelmed", "feelingFrustrated", "feelingDistressed", "feelingGoodMsg",
    "feelingUncertainMsg", "feelingOverwhelmedMsg", "feelingFrustratedMsg", "feelingDistressedMsg",
    "stepWin", "stepWinDetail", "stepNextRoutine", "stepNextRoutineDetail", "stepReduceChoices",
    "stepReduceChoicesDetail", "stepTimer", "stepTimerDetail", "stepEnvironment",
    "stepEnvironmentDetail", "stepComfortAid", "stepComfortAidDetail", "stepQuietArea",
    "stepQuietAreaDetail", "stepBreathing", "stepBreathingDetail", "stepTinyTask",
    "stepTinyTaskDetail", "stepPosture", "stepPostureDetail", "stepObstacle", "stepObstacleDetail",
    "stepConcrete", "stepConcreteDetail", "stepSafety", "stepSafetyDetail", "stepNotify",
    "stepNotifyDetail", "stepGrounding", "stepGroundingDetail", "exerciseBreathing",
    "exerciseBreathingBody", "exerciseBreathingSteps", "exerciseSensoryPause",
    "exerciseSensoryPauseBody", "exerciseSensoryPauseSteps", "exerciseOverloaded",
    "exerciseOverloadedBody", "exerciseOverloadedSteps", "exerciseAskHelp", "exerciseAskHelpBody",
    "exerciseAskHelpSteps",
    // Today
    "todayKicker", "welcomeBack", "friend", "todayDescription", "currentDay", "currentTime",
    "completed", "remaining", "done", "todaysRoutine", "clearCompleted", "nextTask",
    "progressBySection", "noTasksToday", "noTasksHint", "caregiverPhone",
    // Tasks, schedules and sections
    "addTaskTitle", "addTaskIntro", "taskName", "taskNameHint", "taskTime", "routineSection",
    "schedule", "weekday", "dayOfMonth", "chooseDate", "saveTask", "taskSaved", "editTask",
    "taskUpdated", "deleteTask", "validationTaskName", "validationDate", "validationWeekday",
    "validationMonthDay", "scheduleDaily", "scheduleSpecific", "scheduleWeekly", "scheduleMonthly",
    "onDate", "monthlySummary", "sectionMorning", "sectionSchoolWork", "sectionAfternoon",
    "sectionNight",
    // Local profile and settings
    "settingsTitle", "settingsIntro", "personalDetails", "routineTools", "fullName", "ageRange",
    "ageChild", "ageTeen", "ageAdult", "ageFamily", "gender", "genderMale", "genderFemale", "email",
    "contact", "caregiverName", "emergencyContact", "dateOfBirth", "preferredCalmingAid",
    "allergies", "medications", "medicalNotes", "supportLevel", "supportLow", "supportModerate",
    "supportSevere", "primaryGoal", "goalRoutine", "goalFocus", "goalCalm", "goalAutonomy",
    "goalSleep", "goalSchool", "goalWork", "notSet", "saveProfile", "profileSaved", "resetRoutine",
    "routineReset", "customTasks", "noCustomTasks",
    // Clinic link and upload
    "clinicTitle", "clinicIntro", "patientEmail", "linkCode", "consentShare", "linkPatient",
    "clinicLinked", "clinicNotLinked", "clinicInvalidEmail", "clinicInvalidCode",
    "clinicConsentRequired", "clinicLinkFailed", "clinicTechnicalError", "syncTitle", "syncPrivacy",
    "syncConnected", "syncDisconnected", "syncNeedsRenewal", "lastSync", "neverSynced",
    "pendingData", "syncNow", "syncCompleted", "syncNoData", "syncUnavailable", "disconnectClinic",
    "disconnectClinicTitle", "disconnectClinicBody", "disconnect", "clinicDisconnected",
    "shareFreeTextNotes", "shareFreeTextNotesBody",
    // Tools, progress and report
    "templatesOrvane", "templatesOrvaneBody", "browseTemplates", "evolutionTitle", "evolutionBody",
    "openEvolution", "caregiverConsole", "pdfExportTitle", "pdfExportBody", "savePdf", "sharePdf",
    "pdfReady", "pdfPrivacy",
    // Dates
    "weekday1", "weekday2", "weekday3", "weekday4", "weekday5", "weekday6", "weekday7", "month1",
    "month2", "month3", "month4", "month5", "month6", "month7", "month8", "month9", "month10",
    "month11", "month12",
    // Task names, including those of earlier default routines still found in stored documents
    "taskWakeUp", "taskWashFace", "taskBreakfast", "taskPrepareDay", "taskPreviewLunch",
    "taskEatLunch", "taskQuietBreak", "taskReviewPlan", "taskFocused", "taskMovement",
    "taskPrepareDinner", "taskEatDinner", "taskTableReset", "taskEveningReset", "taskComfortTime",
    "taskTomorrow", "taskBedroom", "taskHygiene", "taskSleep",
    // Headings and labels the screens word on their own
    "privacyLocalTitle", "calmExercises", "openTools", "toolsTitle"};

// Some of these keys, such as privacyTitle, language and footer, are also in the main list. The
// catalogues are separate, so the same key may hold different texts: privacyTitle is "Privacy
// comes first" here and "Privacy and consent" in the main one.
const QStringList kWelcomeKeys = {
    "eyebrow",        "headline",     "description", "routineTitle",
    "routineBody",    "checkinTitle", "checkinBody", "privacyTitle",
    "privacyBody",    "start",        "clinicCode",  "clinicSoonTitle",
    "clinicSoonBody", "understood",   "language",    "footer"};

// Reports a failure through the value it returns: a null value when the resource cannot be opened,
// a discarded one when the text is not valid JSON. Neither is an object, so the caller's
// is_object() check covers both.
Json readCatalogueFile(const QString& resourcePath) {
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return Json();
    }
    // The last argument turns parse exceptions off; with them on, broken JSON would end the test
    // with an exception before the caller's own check.
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

// One row of the parameterised test. The catalogue is given as a function, so it is fetched when
// the test runs rather than when the row is built, and requiredKeys points to a list at file scope
// that has to outlive the row.
struct CatalogueCase {
    const char* name;
    const TextCatalogue& (*catalogue)();
    const char* resourcePath;
    const QStringList* requiredKeys;
};

// GoogleTest finds this overload by argument lookup, so it must stay in the namespace of
// CatalogueCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const CatalogueCase& param, std::ostream* out) {
    *out << param.name;
}

class CatalogueIntegrity : public testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueIntegrity, FourLanguagesInOrderWithTheSameKeysAndNoBlankText) {
    // The raw file is read next to the catalogue because the order of the languages and the JSON
    // type of each value are checked on the document itself.
    const Json document = readCatalogueFile(QString::fromLatin1(GetParam().resourcePath));
    ASSERT_TRUE(document.is_object());
    QStringList fileLanguages;
    for (const auto& [language, table] : document.items()) {
        fileLanguages.append(QString::fromStdString(language));
        // A fatal check, since the loop below needs a table of keys; a value of another type would
        // only give misleading follow-up failures.
        ASSERT_TRUE(table.is_object()) << language;
        for (const auto& [key, text] : table.items()) {
            EXPECT_TRUE(text.is_string()) << language << "/" << key;
        }
    }
    EXPECT_EQ(fileLanguages, kLanguages);

    const TextCatalogue& catalogue = GetParam().catalogue();
    const QStringList englishKeys = catalogue.keys(QStringLiteral("en"));
    // English serves as the reference. Sets are compared, so the order of keys inside a language
    // is free, but a key missing from French or added only to Spanish fails for that language.
    const QSet<QString> expected(englishKeys.cbegin(), englishKeys.cend());
    for (const QString& language : kLanguages) {
        const QStringList keys = catalogue.keys(language);
        EXPECT_EQ(QSet<QString>(keys.cbegin(), keys.cend()), expected) << language.toStdString();
        for (const QString& key : keys) {
            // The key comes from keys() of the same language, which is why the result of find() is
            // used directly. Trimming makes a text of nothing but spaces count as blank.
            EXPECT_FALSE(catalogue.find(language, key)->trimmed().isEmpty())
                << language.toStdString() << "/" << key.toStdString();
        }
    }
    // The check goes one way: the catalogue may hold keys that are not listed. Looking in the
    // English set is enough, because the loop above has compared the other languages with it.
    for (const QString& key : *GetParam().requiredKeys) {
        EXPECT_TRUE(expected.contains(key)) << key.toStdString();
    }
}

// The lambda turns each row's name into the end of the test name, so the runs end in /main and
// /welcome. GoogleTest requires these names to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Catalogues, CatalogueIntegrity,
                         testing::Values(CatalogueCase{"main", &TextCatalogue::mainCatalogue,
                                                       ":/i18n/copy_text.json", &kMainKeys},
                                         CatalogueCase{"welcome", &TextCatalogue::welcomeCatalogue,
                                                       ":/i18n/app_localizations.json",
                                                       &kWelcomeKeys}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields follow the order of kLanguages, and rows are filled by position, so swapping two
// texts in a row would compare them with the wrong language.
struct QuotedText {
    const char* key;
    const char* pt;
    const char* en;
    const char* es;
    const char* fr;
};

TEST(MainCatalogue, HoldsTheFixedTextsExactly) {
    // The welcomeBack row expects {name} to come back unfilled: looking up a text by key alone
    // leaves the placeholder for the caller. The exerciseAskHelpSteps row fixes the bars between
    // the steps as part of the text.
    const QuotedText samples[] = {
        {"brandName", "Mirelo by Orvane", "Mirelo by Orvane", "Mirelo by Orvane",
         "Mirelo by Orvane"},
        {"welcomeBack", "Olá, {name}.", "Welcome back, {name}.", "Hola, {name}.",
         "Bonjour, {name}."},
        {"sleepOk", "Ok", "Ok", "Razonable", "Correct"},
        {"high", "Alta", "High", "Alta", "Élevée"},
        {"clinicTitle", "Ligar à Orvane", "Connect to Orvane", "Conectar con Orvane",
         "Se connecter à Orvane"},
        {"templatesOrvane", "Templates Orvane", "Orvane Templates", "Templates Orvane",
         "Modèles Orvane"},
        {"weekday2", "Terça-feira", "Tuesday", "Martes", "Mardi"},
        {"month8", "agosto", "August", "agosto", "août"},
        {"exerciseAskHelpSteps",
         "Escolha uma pessoa de confiança|Diga: preciso de ajuda|Explique uma necessidade de "
         "cada vez|Combine o próximo passo",
         "Choose someone you trust|Say: I need help|Explain one need at a time|Agree on the next "
         "step",
         "Elige una persona de confianza|Di: necesito ayuda|Explica una necesidad cada "
         "vez|Acordad el siguiente paso",
         "Choisissez une personne de confiance|Dites : j'ai besoin d'aide|Expliquez un besoin à "
         "la fois|Convenez de la prochaine étape"},
    };
    for (const QuotedText& sample : samples) {
        // Puts the fields in an array so that one index serves both sides: for i = 2 the language
        // is "es" and the expected text is sample.es.
        const char* texts[] = {sample.pt, sample.en, sample.es, sample.fr};
        for (int i = 0; i < kLanguages.size(); ++i) {
            // The key and the text are read as UTF-8, which the accented letters need; reading
            // them as Latin-1 would turn each such letter into two characters.
            EXPECT_EQ(CopyText(kLanguages[i]).t(QString::fromUtf8(sample.key)),
                      QString::fromUtf8(texts[i]))
                << sample.key << " in " << kLanguages[i].toStdString();
        }
    }
}

TEST(MainCatalogue, EnglishTextsOfTheScreensAreExact) {
    const std::pair<const char*, const char*> samples[] = {
        {"todayKicker", "Daily support planner"},
        {"taskWakeUp", "Wake up gently and stretch"},
        {"taskHygiene", "Brush teeth and complete hygiene routine"},
        {"validationTaskName", "Enter a name with at least 3 characters."},
        {"sectionSchoolWork", "School/work"},
        {"scheduleDaily", "Every day"},
        {"feelingGood", "Calm"},
        {"stepGroundingDetail", "Name 5 things you can see and 3 you can touch."},
        {"privacyTitle", "Privacy and consent"},
        {"supportSevere", "High support"},
        {"goalSchool", "Study"},
        {"clinicLinkFailed",
         "The link could not be completed. Check the email and code or try again later."},
        {"syncUnavailable",
         "Synchronization is unavailable right now. Data remains stored on this device."},
    };
    // One object serves the whole loop, as the language is fixed when it is built; the Portuguese
    // check below needs an object of its own.
    const CopyText english(QStringLiteral("en"));
    for (const auto& [key, text] : samples) {
        EXPECT_EQ(english.t(QString::fromUtf8(key)), QString::fromUtf8(text)) << key;
    }
    EXPECT_EQ(CopyText(QStringLiteral("pt")).t(QStringLiteral("completed")),
              QStringLiteral("concluídas"));
}

TEST(MainCatalogue, EveryExerciseSplitsIntoFourSteps) {
    const char* stepKeys[] = {"exerciseBreathingSteps", "exerciseSensoryPauseSteps",
                              "exerciseOverloadedSteps", "exerciseAskHelpSteps"};
    for (const QString& language : kLanguages) {
        for (const char* key : stepKeys) {
            // Four steps need exactly three bars. The split keeps empty parts, so a bar at the end
            // gives five parts and fails the count, while a doubled bar in place of a step gives
            // four with one empty, which the inner loop reports.
            const QStringList steps = CopyText(language).t(QString::fromLatin1(key)).split('|');
            // Being fatal, this ends the test at the first exercise with a wrong count, so later
            // keys and languages are not reported in that run.
            ASSERT_EQ(steps.size(), 4) << key << " in " << language.toStdString();
            for (const QString& step : steps) {
                // Splitting does not trim, so a text written with spaces around its bars would
                // carry them into the steps and fail here.
                EXPECT_EQ(step, step.trimmed()) << key;
                EXPECT_FALSE(step.isEmpty()) << key;
            }
        }
    }
}

TEST(WelcomeCatalogue, HoldsTheFixedTextsExactly) {
    // The French texts here use the typographic apostrophe, while the main catalogue's sample uses
    // the straight one. The comparison is exact, so replacing one with the other in either place
    // breaks a test.
    const QuotedText samples[] = {
        {"headline", "Um ponto de apoio para organizar o dia.",
         "A steady point of support for your day.", "Un punto de apoyo para organizar el día.",
         "Un point d’appui pour organiser la journée."},
        {"clinicCode", "Já tenho conta/código da Orvane", "I have a Orvane account/code",
         "Ya tengo cuenta/código de Orvane", "J’ai un compte/code Orvane"},
        {"privacyTitle", "Privacidade em primeiro lugar", "Privacy comes first",
         "La privacidad es lo primero", "La confidentialité avant tout"},
        {"understood", "Compreendi", "Understood", "Entendido", "J’ai compris"},
    };
    const TextCatalogue& catalogue = TextCatalogue::welcomeCatalogue();
    for (const QuotedText& sample : samples) {
        const char* texts[] = {sample.pt, sample.en, sample.es, sample.fr};
        for (int i = 0; i < kLanguages.size(); ++i) {
            // This catalogue is asked directly through find(), which returns a pointer, so a null
            // result has to stop the test before the text is read.
            const QString* text = catalogue.find(kLanguages[i], QString::fromUtf8(sample.key));
            ASSERT_NE(text, nullptr) << sample.key;
            EXPECT_EQ(*text, QString::fromUtf8(texts[i])) << sample.key;
        }
    }
    for (const QString& language : kLanguages) {
        // Whatever its wording, the footer needs at least one middle dot with a space on both
        // sides in every language.
        EXPECT_TRUE(catalogue.find(language, QStringLiteral("footer"))->contains(" · "))
            << language.toStdString();
    }
}

}  // namespace
}  // namespace mirelo::core
