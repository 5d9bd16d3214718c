/*
 * Runs the command-line PDF export inside the test process and checks its exit code, what it
 * prints on standard error and the files it leaves behind. The fixture gives each test its own
 * data and output folders; a test puts saved data, sound or damaged, in the first, and run() then
 * calls the export with the arguments, token store, writer and font folder. A successful run has
 * to print nothing, a failing one to give its reason. Where an earlier report stood at the target,
 * the failure tests also check that its bytes survive.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "core/copy_text.h"
#include "core/file_preferences_store.h"
#include "core/standby_token_store.h"
#include "loaded_state.h"
#include "pdf_read_back.h"
#include "report/headless_export.h"
#include "report/pdf_report_writer.h"
#include "support/run_task.h"
#include "support/state_with_clinic_server.h"

namespace mirelo::report {
namespace {

using core::Json;

// The macro comes from the build and must expand to a string literal, because QStringLiteral
// accepts nothing else.
const QString kFontDir = QStringLiteral(MIRELO_TEST_FONT_DIR);

class HeadlessExport : public ::testing::Test {
  protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs with an invalid
    // folder or an empty target.
    void SetUp() override {
        ASSERT_TRUE(dataDir.isValid() && outDir.isValid());
        target = outDir.filePath(QStringLiteral("weekly.pdf"));
    }

    // The document is dumped to text and stored as a string value under its key, so the file holds
    // JSON inside JSON. The local QFile closes when the method returns, which puts the bytes on
    // disk before run() reads them.
    void storeDocument(const Json& document) {
        Json file = Json::object();
        file[core::AppState::kDocumentKey] = document.dump();
        QFile preferences(core::FilePreferencesStore(dataDir.path()).filePath());
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write(QByteArray::fromStdString(file.dump()));
    }

    // Runs the export and returns what it printed on standard error.
    std::string run(const QStringList& arguments, int expectedCode,
                    const QString& fontDir = kFontDir, bool withWriter = true) {
        // Only one capture of standard error can be active at a time, so nothing between this call
        // and GetCapturedStderr() may return early.
        testing::internal::CaptureStderr();
        const int code =
            runHeadlessExport(arguments, tokens, withWriter ? &writer : nullptr, fontDir);
        const std::string printed = testing::internal::GetCapturedStderr();
        // The exit code is checked here, so callers look only at the text. It has to be an EXPECT,
        // since ASSERT macros do not compile in a function that returns a value.
        EXPECT_EQ(code, expectedCode) << printed;
        return printed;
    }

    // Each option is followed directly by its value. The failure cases below leave out or swap
    // these positions.
    QStringList arguments() const {
        return {QStringLiteral("mirelo_apk"), QStringLiteral("--export-pdf"), target,
                QStringLiteral("--data-dir"), dataDir.path()};
    }

    // QTemporaryDir deletes its folder when the fixture is destroyed, and GoogleTest builds a new
    // fixture for each test, so saved data and reports do not carry over.
    QTemporaryDir dataDir;
    QTemporaryDir outDir;
    QString target;
    core::StandbyTokenStore tokens;
    PdfReportWriter writer;
};

// The expected row mixes languages: the task and section names follow the stored "en", while "Por
// concluir" and "Utilizador" are Portuguese all the same. The task has a label key and no name of
// its own, so its title must come from the translations.
TEST_F(HeadlessExport, WritesTheReportInTheStoredLanguageSilently) {
    Json document = Json::object();
    document["localeCode"] = "en";
    document["tasks"] = Json::array(
        {mirelo::test::taskJson("wake-up", "morning", "07:00", false, {.labelKey = "taskWakeUp"})});
    document["personalDetails"] = {{"fullName", "Rita"}};
    storeDocument(document);

    EXPECT_EQ(run(arguments(), 0), "");
    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const test::PdfReadBack pdf = test::PdfReadBack::of(written.readAll());
    // Fatal, because the checks below index the first page.
    ASSERT_EQ(pdf.pageCount, 1);
    const core::CopyText english(QStringLiteral("en"));
    EXPECT_TRUE(pdf.pageTexts[0].contains(
        QStringLiteral("07:00 ") + english.t(QStringLiteral("taskWakeUp")) + QLatin1Char(' ') +
        english.t(QStringLiteral("sectionMorning")) + QStringLiteral(" Por concluir")))
        << pdf.pageTexts[0].toStdString();
    EXPECT_TRUE(pdf.pageTexts[0].contains(QStringLiteral("Utilizador: Rita")));
    // Nothing but the report was written next to it.
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files), QStringList{"weekly.pdf"});
}

// A file that cannot be opened gives an empty array, just as an empty file does, so a comparison
// means something only when the expected bytes are not empty.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(HeadlessExport, ReadsTheSavedDataWithoutEverWritingIt) {
    // Last opened days ago, with an entry old enough to be dropped: both happen in memory only.
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    Json document = Json::object();
    document["lastRoutineDate"] = "2020-01-01";
    document["tasks"] = Json::array(
        {mirelo::test::taskJson("walk", "afternoon", "15:00", true, {.customName = "Walk"})});
    document["history"] = Json::array({{{"date", "2019-01-01"}}});
    // Yesterday's check-in gives the report a note to look for, which shows that the saved data
    // was really read and not merely left alone.
    document["checkIns"] = Json::array(
        {test::checkInJson(yesterday, "good", "high", "low", "sleepGood", "Bom dia \u00e9pico")});
    document["personalDetails"] = {{"fullName", "Rita"}};
    storeDocument(document);
    const QString file = core::FilePreferencesStore(dataDir.path()).filePath();
    const QByteArray before = contentsOf(file);

    EXPECT_EQ(run(arguments(), 0), "");
    EXPECT_EQ(contentsOf(file), before);
    // Comparing bytes would miss a new file beside the preferences; the listing catches one.
    EXPECT_EQ(QDir(dataDir.path()).entryList(QDir::Files), QStringList{"preferences.json"});
    const test::PdfReadBack pdf = test::PdfReadBack::of(contentsOf(target));
    EXPECT_TRUE(pdf.pageTexts.join(' ').contains(QStringLiteral("Bom dia")));
}

TEST_F(HeadlessExport, NeverContactsTheClinicEvenWhenLinkedWithAQueue) {
    using Linked = mirelo::test::StateWithClinicServer;
    mirelo::test::ClinicTestServer server;
    Json document = Linked::linkedDocument(
        Json::array({Linked::eventItem("2025-03-04T08:00:00", "2025-03-04T08:00:00")}));
    // The link points at the local test server, so a request sent by mistake would be recorded
    // there.
    document["clinicBaseUrl"] = server.baseUrl().toStdString();
    storeDocument(document);
    // With a token saved, a missing token cannot be the reason why no request arrives.
    tokens.save(QStringLiteral("tok-1"));

    EXPECT_EQ(run(arguments(), 0), "");
    EXPECT_TRUE(QFile::exists(target));
    // A request started on the way would arrive soon after; give it the time to.
    EXPECT_FALSE(mirelo::test::waitUntil([&server] { return !server.requests().empty(); }, 1000));
}

TEST_F(HeadlessExport, SavedDataThatCannotBeReadIsAnErrorNotAnEmptyReport) {
    const QString file = core::FilePreferencesStore(dataDir.path()).filePath();
    {
        // The block closes the file, and so flushes it, before its bytes are read back below.
        QFile damaged(file);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        // Both JSON layers parse. What cannot be read is the single task, whose id is the number 5
        // and which has no other field.
        damaged.write(
            R"({"mirelo-quarn-data": "{\"localeCode\": \"en\", \"tasks\": [{\"id\": 5}]}"})");
    }
    const QByteArray before = contentsOf(file);

    const std::string printed = run(arguments(), 1);
    EXPECT_EQ(std::count(printed.cbegin(), printed.cend(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("could not be read"), std::string::npos) << printed;
    // The unreadable data is also kept as a copy in the data folder, and the printed line has to
    // name that copy.
    const QStringList copies = QDir(dataDir.path()).entryList({"unreadable-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_NE(printed.find(copies.front().toStdString()), std::string::npos) << printed;
    EXPECT_EQ(contentsOf(QDir(dataDir.path()).filePath(copies.front())), before);
    EXPECT_EQ(contentsOf(file), before);
    EXPECT_FALSE(QFile::exists(target));

    // A file that cannot be opened at all is left as it is.
    ASSERT_TRUE(QFile::remove(file));
    // A folder standing at the file's path makes opening it fail even for a user whom permission
    // bits would not stop.
    ASSERT_TRUE(QDir().mkpath(file));
    const std::string refused = run(arguments(), 1);
    EXPECT_NE(refused.find("could not be read"), std::string::npos) << refused;
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(HeadlessExport, AnyFailureIsOneLineAndLeavesTheFileAlone) {
    // This document is readable, so each case that uses it fails only for the reason in its name.
    storeDocument(Json::object());
    QTemporaryDir emptyData;
    const QString missingFolder = outDir.filePath(QStringLiteral("no/such/folder/out.pdf"));
    const QString mirelo = QStringLiteral("mirelo_apk");
    const QString exportPdf = QStringLiteral("--export-pdf");
    const QString dataDirOption = QStringLiteral("--data-dir");
    struct Case {
        const char* name;
        QStringList arguments;
        QString fontDir;
        bool withWriter = true;
    };
    // In "option for a file" the place of the output file holds another option, which must be
    // refused and not taken as a file name. The font folder in "no fonts" is never created.
    const std::vector<Case> cases{
        {"no file", {mirelo, exportPdf}, kFontDir},
        {"option for a file", {mirelo, exportPdf, dataDirOption, dataDir.path()}, kFontDir},
        {"no data folder", {mirelo, exportPdf, target, dataDirOption}, kFontDir},
        {"nothing saved", {mirelo, exportPdf, target, dataDirOption, emptyData.path()}, kFontDir},
        {"no fonts", arguments(), outDir.filePath(QStringLiteral("fonts"))},
        {"no writer", arguments(), kFontDir, false},
        {"folder missing",
         {mirelo, exportPdf, missingFolder, dataDirOption, dataDir.path()},
         kFontDir},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile previous(target);
        // WriteOnly truncates, so each case starts from the same earlier report whatever the case
        // before it did.
        ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
        previous.write("previous report");
        previous.close();

        const std::string printed = run(c.arguments, 1, c.fontDir, c.withWriter);
        EXPECT_EQ(std::count(printed.cbegin(), printed.cend(), '\n'), 1) << c.name << printed;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix.
        EXPECT_EQ(printed.rfind("mirelo: ", 0), 0u) << c.name << printed;
        ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
        EXPECT_EQ(previous.readAll(), QByteArray("previous report")) << c.name;
        previous.close();
    }
    EXPECT_TRUE(QDir(emptyData.path()).isEmpty());
}

// Files this process writes may not grow past `bytes` while it lives; writing past it fails
// with "file too large" instead of ending the process.
class FileSizeLimit {
  public:
    // SIGXFSZ would end the process by default. It is ignored before the limit drops, and a write
    // past the limit then returns an error.
    explicit FileSizeLimit(rlim_t bytes) : previousSignal_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit limit = previous_;
        // Only the soft limit changes. The hard limit stays as it was, so the destructor can raise
        // the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Undoes the steps in reverse: the limit is back before the signal regains its old effect.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // A second object holding the same saved values would restore them twice, so copying is ruled
    // out.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit previous_{};
    void (*previousSignal_)(int);
};

TEST_F(HeadlessExport, AWriteThatFailsPartWayLeavesThePreviousReportWhole) {
    storeDocument(Json::object());
    QFile previous(target);
    ASSERT_TRUE(previous.open(QIODevice::WriteOnly));
    previous.write("previous report");
    previous.close();

    std::string printed;
    {
        // The limit covers the whole process, including the file that captures standard error, but
        // one printed line stays far below 4096 bytes. The block lifts it again before the checks.
        const FileSizeLimit limit(4096);  // a report is far larger
        printed = run(arguments(), 1);
    }
    EXPECT_EQ(std::count(printed.cbegin(), printed.cend(), '\n'), 1) << printed;
    // The system's reason, not "Unknown error".
    EXPECT_NE(printed.find("File too large"), std::string::npos) << printed;
    ASSERT_TRUE(previous.open(QIODevice::ReadOnly));
    EXPECT_EQ(previous.readAll(), QByteArray("previous report"));
    // Hidden files are listed too, so a leftover temporary file with a leading dot would also
    // show.
    EXPECT_EQ(QDir(outDir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"weekly.pdf"}));
}

}  // namespace
}  // namespace mirelo::report
