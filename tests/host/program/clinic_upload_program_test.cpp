// The real program against a loopback clinic: an upload run killed or stopped part-way, and one
// running copy per data folder.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <map>

#include "core/app_state.h"
#include "core/file_preferences_store.h"
#include "core/json_support.h"
#include "host/folder_instance.h"
#include "support/clinic_test_server.h"
#include "support/queued_event_json.h"
#include "support/run_task.h"

namespace mirelo::test {
namespace {

using core::Json;

const std::string kNs = "/wp-json/ov-mirelo/v1";

// The number n gives both the identity and the time of an item, so each item can be told apart
// later: n = 60 is created at 08:01:00, and n = 2 is saved under the id "event:calm_step_used:2".
// Keep n below 3600, or the minutes run past 59.
Json eventItem(int n) {
    char createdAt[32];
    std::snprintf(createdAt, sizeof createdAt, "2025-03-04T08:%02d:%02d.000", n / 60, n % 60);
    return queuedCalmStepEvent(std::to_string(n), createdAt);
}

// A data folder for the program, linked to patient 41 of the loopback clinic.
class ProgramFolder {
  public:
    QString path() const { return dir_.path(); }
    QString file() const { return core::FilePreferencesStore(dir_.path()).filePath(); }

    // The file is JSON within JSON: the outer object keeps the whole document as a string under
    // kDocumentKey, so it is parsed twice. A file that cannot be opened gives a null value, while
    // an outer object without that key throws.
    Json document() const {
        QFile stored(file());
        if (!stored.open(QIODevice::ReadOnly)) {
            return Json();
        }
        const Json wrapper = Json::parse(stored.readAll().toStdString());
        return Json::parse(wrapper.at(core::AppState::kDocumentKey).get<std::string>());
    }

    // Replaces the whole file, and the data is on disk once the QFile goes out of scope at the
    // end. Call it only while no program runs on the folder, since a running copy saves to the
    // same file.
    void write(const Json& document) const {
        Json wrapper = Json::object();
        wrapper[core::AppState::kDocumentKey] = document.dump();
        QFile stored(file());
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stored.write(QByteArray::fromStdString(wrapper.dump()));
    }

    // Queues items 1 to the given count in that order. The patient id must stay equal to the one
    // answerAsPatient41 reports.
    void writeLinked(int items) const {
        Json queue = Json::array();
        for (int n = 1; n <= items; ++n) {
            queue.push_back(eventItem(n));
        }
        Json document = Json::object();
        document["localeCode"] = "en";
        document["welcomeCompleted"] = true;
        document["privacyAccepted"] = true;
        document["lastRoutineDate"] = QDate::currentDate().toString(Qt::ISODate).toStdString();
        document["clinicPatientEmail"] = "ana@clinic.pt";
        document["clinicPatientId"] = 41;
        document["clinicConsentGranted"] = true;
        document["syncQueue"] = queue;
        write(document);
    }

    // No secret store is reached in the test, so each start is handed the token the way an older
    // version's file carried it.
    void handTokenToNextStart() const {
        // Reads the saved document and adds to it, so the queue a killed run left behind is kept
        // for the next start.
        Json stored = document();
        stored["clinicLinkToken"] = "tok-41";
        write(stored);
    }

    // Gives the ids in their saved order. The document must already hold a syncQueue, as one made
    // by writeLinked does.
    std::vector<std::string> queuedIds() const {
        std::vector<std::string> ids;
        const Json stored = document();
        for (const Json& item : stored["syncQueue"]) {
            ids.push_back(item["id"].get<std::string>());
        }
        return ids;
    }

  private:
    QTemporaryDir dir_;
};

// One running copy of the program, started by the constructor and gone at the latest when the
// object is. Declare it after the server and the folder it uses, so that it ends before they are
// taken down.
class Program {
  public:
    Program(const QString& dataDir, const QString& clinic) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("MIRELO_CLINIC_BASE_URL", clinic);
        // No secret store: the token lives in the program's memory.
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        process_.setProcessEnvironment(environment);
        process_.start(QStringLiteral(MIRELO_APK_PATH), {"--data-dir", dataDir});
        // This shows only that the process exists. Tests that need more wait for a request at the
        // server or an answer on the socket.
        EXPECT_TRUE(process_.waitForStarted());
    }
    ~Program() {
        // A failed ASSERT leaves the test early, and this keeps the copy from outliving it.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }

    QProcess& process() { return process_; }
    bool running() const { return process_.state() == QProcess::Running; }
    bool endsWithin(int ms) { return process_.waitForFinished(ms); }
    // The program gets no chance to save or clean up, unlike with terminate(). Waiting for the end
    // means the files no longer change when the test reads them.
    void killHard() {
        process_.kill();
        process_.waitForFinished();
    }

  private:
    QProcess process_;
};

// Counts uploads by client_event_id: the size of the map is the number of different items that
// arrived, and a value above 1 marks an item sent more than once.
std::map<std::string, int> eventsSeen(const ClinicTestServer& server) {
    std::map<std::string, int> seen;
    for (const SeenRequest& request : server.requestsTo(kNs + "/event")) {
        ++seen[Json::parse(request.body).at("client_event_id").get<std::string>()];
    }
    return seen;
}

void answerAsPatient41(ClinicTestServer& server, std::chrono::milliseconds uploadDelay) {
    // The delay is captured by value because the server keeps the handler after this function has
    // returned. The /me answer is not delayed; every other path gets the slow 201, which holds an
    // upload in flight.
    server.respond([uploadDelay](const SeenRequest& request) {
        if (request.path == kNs + "/me") {
            return jsonAnswer(200, R"({"linked":true,"patient_id":41})");
        }
        CannedAnswer answer = jsonAnswer(201, "{}");
        answer.delay = uploadDelay;
        return answer;
    });
}

TEST(ProgramUploads, KilledPartWayItSendsEveryItemAndAtMostOneTwicePerKill) {
    constexpr int kItems = 60;
    ClinicTestServer server;
    answerAsPatient41(server, std::chrono::milliseconds(30));
    ProgramFolder folder;
    folder.writeLinked(kItems);

    int kills = 0;
    // The kills come after at least 3, 15 and 30 further requests, 48 together, which leaves some
    // of the 60 items for the last run.
    for (const int uploadsBeforeKill : {3, 15, 30}) {
        SCOPED_TRACE(uploadsBeforeKill);
        folder.handTokenToNextStart();
        // The server remembers the requests of earlier runs, so each round counts from where the
        // last one stopped.
        const size_t before = server.requestsTo(kNs + "/event").size();
        Program program(folder.path(), server.baseUrl());
        ASSERT_TRUE(waitUntil(
            [&] {
                return server.requestsTo(kNs + "/event").size() >=
                       before + static_cast<size_t>(uploadsBeforeKill);
            },
            20000));
        program.killHard();
        ++kills;
        // What the server took is off the saved queue, but for the one in flight.
        const auto seen = eventsSeen(server);
        // An item may be both seen and still queued if the kill fell between its arrival and the
        // save. With 5 items seen, 55 or 56 may be queued; 57 would mean that two arrived items
        // were not yet taken off.
        EXPECT_LE(folder.queuedIds().size() + seen.size(), static_cast<size_t>(kItems) + 1);
    }

    folder.handTokenToNextStart();
    Program last(folder.path(), server.baseUrl());
    // Waits on the saved file and not on the server's count, so the last removal is on disk before
    // the program is asked to end.
    ASSERT_TRUE(waitUntil([&] { return folder.queuedIds().empty(); }, 30000));
    last.process().terminate();
    EXPECT_TRUE(last.endsWithin(10000));

    const auto seen = eventsSeen(server);
    EXPECT_EQ(seen.size(), static_cast<size_t>(kItems));  // nothing lost
    int duplicates = 0;
    for (const auto& [id, times] : seen) {
        // Only the repeats count: an item that arrived three times adds 2.
        duplicates += times - 1;
    }
    EXPECT_LE(duplicates, kills);
}

TEST(ProgramUploads, ATerminationRequestLetsTheItemInFlightFinishAndSaveThenEnds) {
    ClinicTestServer server;
    // The long answer leaves time for the termination request to arrive while the first item is
    // still unanswered.
    answerAsPatient41(server, std::chrono::milliseconds(1500));
    ProgramFolder folder;
    folder.writeLinked(4);
    folder.handTokenToNextStart();

    Program program(folder.path(), server.baseUrl());
    ASSERT_TRUE(waitUntil([&] { return !server.requestsTo(kNs + "/event").empty(); }, 20000));
    program.process().terminate();
    ASSERT_TRUE(program.endsWithin(10000));

    // QProcess reports a process ended by a signal as CrashExit, so this shows that the program
    // caught the request and left by itself.
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0);
    // The newest item went out and was taken off; nothing was sent after it.
    EXPECT_EQ(server.requestsTo(kNs + "/event").size(), 1u);
    // Item 1, the front of the saved list, is the one taken off, and the rest keep their order.
    EXPECT_EQ(folder.queuedIds(),
              (std::vector<std::string>{"event:calm_step_used:2", "event:calm_step_used:3",
                                        "event:calm_step_used:4"}));
}

// Tries to connect until a copy listens under the folder's name, for up to 15 seconds. It sends
// nothing, so the copy is not asked to do anything.
bool answersOnItsSocket(const QString& dataDir) {
    return waitUntil(
        [&] {
            QLocalSocket socket;
            socket.connectToServer(host::FolderInstance::serverNameFor(dataDir));
            return socket.waitForConnected(200);
        },
        15000);
}

TEST(ProgramInstances, ASecondStartOnOneFolderHandsOverAndAnotherFolderRunsBeside) {
    ClinicTestServer server;
    ProgramFolder folder;
    ProgramFolder other;

    Program first(folder.path(), server.baseUrl());
    // The second copy must not start before the first one listens, or the two would race for the
    // folder.
    ASSERT_TRUE(answersOnItsSocket(folder.path()));

    Program second(folder.path(), server.baseUrl());
    ASSERT_TRUE(second.endsWithin(10000));
    EXPECT_EQ(second.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.process().exitCode(), 0);
    EXPECT_TRUE(first.running());

    Program beside(other.path(), server.baseUrl());
    EXPECT_TRUE(answersOnItsSocket(other.path()));
    EXPECT_TRUE(beside.running());

    // A copy that crashed leaves its lock behind; the next start takes it over.
    first.killHard();
    // Makes sure there is a leftover lock, without which the next start would have nothing to take
    // over.
    ASSERT_TRUE(QFile::exists(QDir(folder.path()).filePath(host::FolderInstance::kLockFileName)));
    Program next(folder.path(), server.baseUrl());
    EXPECT_TRUE(answersOnItsSocket(folder.path()));
    EXPECT_TRUE(next.running());
}

}  // namespace
}  // namespace mirelo::test
