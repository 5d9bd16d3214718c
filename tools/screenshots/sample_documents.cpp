/*
 * Writes the app's saved state as JSON text, so that a picture can start from a chosen situation
 * without anyone using the app first. Every document built here begins with firstStartDone, which
 * marks the welcome and privacy steps as done. The richer ones add a profile, tasks, history and
 * check-ins, all dated back from the now they are given; retentionSize and recentDays only choose
 * the amounts for scaled. linkedToClinic works differently: it takes a finished document and adds
 * the clinic fields.
 */
#include "sample_documents.h"

#include "core/check_in_entry.h"
#include "core/date_keys.h"
#include "core/history_entry.h"
#include "core/json_support.h"
#include "core/personal_details.h"
#include "core/task_item.h"

#include <iterator>

namespace sample_documents {
namespace {

using mirelo::core::Json;

Json firstStartDone(const QString& language) {
    Json document = Json::object();
    document["localeCode"] = language.toStdString();
    document["welcomeCompleted"] = true;
    document["privacyAccepted"] = true;
    return document;
}

QString text(const Json& document) {
    // Both toStdString and fromStdString use UTF-8, so accents, Arabic and emoji survive the way
    // through JSON.
    return QString::fromStdString(document.dump());
}

// Plain character pointers let the table be constexpr. Names hold accents and are read with
// fromUtf8; the other fields are ASCII and go through fromLatin1. The recurrence is empty for
// daily tasks.
struct SampleTask {
    const char* category;
    const char* time;
    const char* name;
    const char* scheduleType;
    const char* recurrence;
};

// Names as long as people write them, in every section, some on today's schedule only.
constexpr SampleTask kRoutine[] = {
    {"morning", "06:45", "Acordar com calma, abrir a janela e alongar os braços devagar", "daily",
     ""},
    {"morning", "07:00", "Lavar a cara", "daily", ""},
    {"morning", "07:15", "Pequeno-almoço com fruta", "daily", ""},
    {"morning", "07:40", "Preparar a mochila e verificar o horário", "daily", ""},
    {"morning", "07:40", "Tomar a medicação da manhã", "daily", ""},
    {"morning", "08:00", "Aula de natação", "weekly", "2"},
    {"school_work", "08:30", "Rever o plano do dia com o cuidador", "daily", ""},
    {"school_work", "10:00", "Pausa tranquila de cinco minutos", "daily", ""},
    {"school_work", "11:00", "Trabalho concentrado", "daily", ""},
    {"school_work", "12:30", "Almoço", "daily", ""},
    {"school_work", "13:00", "Consulta mensal", "monthly", "4"},
    {"afternoon", "15:00", "Pausa de movimento", "daily", ""},
    {"afternoon", "16:00", "Lanche", "daily", ""},
    {"afternoon", "17:00", "Trabalhos de casa com apoio, um exercício de cada vez", "daily", ""},
    {"afternoon", "18:00", "Terapia ocupacional", "weekly", "5"},
    {"night", "19:30", "Jantar em família", "daily", ""},
    {"night", "20:30", "Preparar a roupa para amanhã", "daily", ""},
    {"night", "21:00", "Higiene e pijama", "daily", ""},
    {"night", "21:30", "Leitura calma na cama", "daily", ""},
    {"night", "22:00", "Dormir", "daily", ""},
};

}  // namespace

// Stores an empty task list, while freshStart leaves the key out altogether: the first says that
// there are no tasks, the second says nothing about them.
QString emptyDay(const QString& language) {
    Json document = firstStartDone(language);
    document["tasks"] = Json::array();
    return text(document);
}

QString freshStart(const QString& language) {
    return text(firstStartDone(language));
}

QString retentionSize(const QString& language, const QDateTime& now) {
    // Gives 89 history entries, for yesterday back to 89 days ago, and 365 check-ins, the first of
    // them today.
    return recentDays(language, now, 90, 365);
}

QString recentDays(const QString& language, const QDateTime& now, int historyDays,
                   int checkInDays) {
    // One round of the routine: each of its tasks appears once, under its plain name.
    return scaled(language, now, static_cast<int>(std::size(kRoutine)), historyDays, checkInDays);
}

// Builds a document of any size from the same routine, with nothing random: equal arguments give
// an equal document. Counts of zero give empty lists.
QString scaled(const QString& language, const QDateTime& now, int taskCount, int historyDays,
               int checkInDays, int historyNameRepeats) {
    using namespace mirelo::core;
    Json document = firstStartDone(language);
    document["lastRoutineDate"] = dateKey(now).toStdString();

    PersonalDetails profile;
    profile.fullName = QStringLiteral("Maria Beatriz Fernandes de Albuquerque");
    profile.caregiverName = QStringLiteral("Joana Albuquerque");
    profile.caregiverPhone = QStringLiteral(" +351 912 345 678 ");
    profile.email = QStringLiteral("maria.albuquerque@example.org");
    profile.dateOfBirth = QStringLiteral("2012-05-17");
    profile.ageRange = QStringLiteral("child");
    document["personalDetails"] = profile.toJson();

    // Past the long routine itself, its tasks come again a few minutes later in the day.
    const int routineSize = static_cast<int>(std::size(kRoutine));
    Json tasks = Json::array();
    for (int index = 0; index < taskCount; ++index) {
        const SampleTask& sample = kRoutine[index % routineSize];
        const int round = index / routineSize;
        // Task 45 of a 20-task routine is sample 5 in round 2: 08:00 becomes 08:02 and the name
        // ends in (3). The shift stays below 15 minutes, so even the 22:00 task never passes
        // midnight.
        const int minutes = taskMinuteOfDay(QString::fromLatin1(sample.time)) + round % 15;
        TaskItem task;
        // Padding keeps ids of equal length: two digits reach index 99, which is the last one for
        // 100 tasks, and larger counts get four.
        task.id = taskCount > 100 ? QStringLiteral("sample-%1").arg(index, 4, 10, QLatin1Char('0'))
                                  : QStringLiteral("sample-%1").arg(index, 2, 10, QLatin1Char('0'));
        task.category = QString::fromLatin1(sample.category);
        task.time = QStringLiteral("%1:%2")
                        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
                        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
        task.customName =
            round == 0 ? QString::fromUtf8(sample.name)
                       : QString::fromUtf8(sample.name) + QStringLiteral(" (%1)").arg(round + 1);
        task.scheduleType = QString::fromLatin1(sample.scheduleType);
        task.recurrenceValue = QString::fromLatin1(sample.recurrence);
        task.isCustom = true;
        // The morning is done, the rest of the day lies ahead.
        task.completed = task.time < QStringLiteral("10:00");
        if (task.completed) {
            // A task at 06:45 gets today's date followed by T06:45:00.000, so it counts as done at
            // its planned time.
            task.completedAt =
                dateKey(now) + QStringLiteral("T") + task.time + QStringLiteral(":00.000");
        }
        tasks.push_back(task.toJson());
    }
    document["tasks"] = tasks;

    Json history = Json::array();
    // Starts at 1 because today is still under way and its tasks stand in the list above. So
    // historyDays of 3 gives two entries, and 1 gives none.
    for (int day = 1; day < historyDays; ++day) {
        HistoryEntry entry;
        entry.date = dateKey(now.addDays(-day));
        entry.totalTasks = 17;
        // Between 12 and 17 tasks are done: day 4 has 13, and the names at 13 to 16 become the
        // missed ones. The names come from the first 17 entries of kRoutine, so the table must not
        // become shorter than that.
        entry.completedTasks = 17 - day % 6;
        for (int i = 0; i < entry.completedTasks; ++i) {
            entry.completedTaskNames.append(
                QString::fromUtf8(kRoutine[i].name).repeated(historyNameRepeats));
        }
        for (int i = entry.completedTasks; i < entry.totalTasks; ++i) {
            entry.missedTaskNames.append(
                QString::fromUtf8(kRoutine[i].name).repeated(historyNameRepeats));
        }
        history.push_back(entry.toJson());
    }
    document["history"] = history;

    const char* feelings[] = {"good", "uncertain", "overwhelmed", "frustrated", "distressed"};
    const char* levels[] = {"low", "medium", "high"};
    const char* sleeps[] = {"sleepBad", "sleepOk", "sleepGood"};
    Json checkIns = Json::array();
    for (int day = 0; day < checkInDays; ++day) {
        CheckInEntry entry;
        entry.id = QStringLiteral("check-in-%1").arg(day);
        entry.createdAt =
            localTimestamp(now.addDays(-day).addSecs(-3600).toMSecsSinceEpoch() * 1000);
        // The lists are walked at different steps, which mixes the answers: day 4 is distressed
        // with medium energy, high stress, sleepOk and a note. Stress runs one level ahead of
        // energy, so the two are never equal.
        entry.moodId = QString::fromLatin1(feelings[day % 5]);
        entry.energy = QString::fromLatin1(levels[day % 3]);
        entry.stress = QString::fromLatin1(levels[(day + 1) % 3]);
        entry.sleep = QString::fromLatin1(sleeps[day % 3]);
        entry.note =
            day % 4 == 0 ? QStringLiteral("Dia calmo, com uma pausa a meio da tarde.") : QString();
        checkIns.push_back(entry.toJson());
    }
    document["checkIns"] = checkIns;
    return text(document);
}

QString worstTexts(const QString& language, const QDateTime& now) {
    using namespace mirelo::core;
    // Five kinds of strain: one word of 500 wide letters with no place to break, 2000 characters
    // of prose, right-to-left script, Chinese without spaces, and emoji made of several code
    // points. The sentence has 56 characters, so 36 copies give 2016, just enough for the cut at
    // 2000.
    const QString texts[] = {
        QString(500, QLatin1Char('W')),
        QStringLiteral("Um dia com altos e baixos, respirámos fundo e seguimos. ")
            .repeated(36)
            .left(2000),
        QStringLiteral("مرحبا بكم في روتين اليوم، خطوة بخطوة وبهدوء تام"),
        QStringLiteral("今天早上整理书包然后安静地阅读十五分钟再出门上学"),
        QStringLiteral("👨‍👩‍👧‍👦🧑🏽‍🦯🏳️‍🌈").repeated(60),
    };
    Json document = firstStartDone(language);
    document["lastRoutineDate"] = dateKey(now).toStdString();
    PersonalDetails profile;
    profile.fullName = texts[0];
    profile.caregiverName = texts[2];
    profile.caregiverPhone = texts[0];
    profile.email = texts[0] + QStringLiteral("@example.org");
    profile.contact = texts[3];
    profile.emergencyContact = texts[4];
    profile.allergies = texts[1];
    profile.medications = texts[0];
    profile.medicalNotes = texts[1];
    profile.sensoryPreferences = texts[4];
    document["personalDetails"] = profile.toJson();
    const char* sections[] = {"morning", "school_work", "afternoon", "night", "night"};
    Json tasks = Json::array();
    Json checkIns = Json::array();
    // Uses each text once as a task name and once as a note. The bound must match the length of
    // both texts and sections.
    for (int i = 0; i < 5; ++i) {
        TaskItem task;
        task.id = QStringLiteral("worst-%1").arg(i);
        task.category = QString::fromLatin1(sections[i]);
        // Gives 07:15, 10:15, 13:15, 16:15 and 19:15, so no two tasks share a time.
        task.time = QStringLiteral("%1:15").arg(7 + 3 * i, 2, 10, QLatin1Char('0'));
        task.customName = texts[i];
        task.scheduleType = QStringLiteral("daily");
        task.isCustom = true;
        tasks.push_back(task.toJson());
        CheckInEntry entry;
        entry.id = QStringLiteral("worst-check-in-%1").arg(i);
        entry.createdAt = localTimestamp(now.addDays(-i).addSecs(-3600).toMSecsSinceEpoch() * 1000);
        entry.moodId = QStringLiteral("uncertain");
        entry.energy = QStringLiteral("medium");
        entry.stress = QStringLiteral("high");
        entry.sleep = QStringLiteral("sleepOk");
        entry.note = texts[i];
        checkIns.push_back(entry.toJson());
    }
    document["tasks"] = tasks;
    document["checkIns"] = checkIns;
    return text(document);
}

QString linkedToClinic(const QString& document, const QString& email) {
    // Works on a parsed copy and returns new text, so the given document stays as it was. It must
    // be a JSON object, and clinic fields already in it are replaced. The access token is not part
    // of it; the clinic shots hand that to the sample app separately.
    Json linked = Json::parse(document.toStdString());
    linked["clinicPatientEmail"] = email.toStdString();
    linked["clinicPatientId"] = 41;
    linked["clinicConsentGranted"] = true;
    return text(linked);
}

}  // namespace sample_documents
