/*
 * Starts the built program as a separate process for each case and judges it from outside, by its
 * exit code, its two output streams and the files it leaves. Most cases go through runProgram,
 * which waits for the end. The export and backup cases first write a preferences file by hand,
 * then pass its folder with --data-dir. Naming a platform plug-in that does not exist proves that
 * a command needs no window, since making one would fail.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "core/app_state.h"
#include "core/file_preferences_store.h"
#include "core/json_support.h"
#include "report/pdf_read_back.h"
#include "support/task_json.h"

namespace {

// The starting values describe a failed run, so a result that was not filled in cannot pass for a
// success.
struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

// Runs the program to its end and collects what it wrote. It starts from the test's own
// environment and changes only the display settings. A program still running after 20 seconds is
// killed and comes back as CrashExit, so check exitStatus where a hang must not be mistaken for an
// ordinary failure.
ProgramRun runProgram(const QStringList& arguments, const QString& platform = "offscreen") {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", platform);
    // As on a machine without a display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MIRELO_APK_PATH), arguments);
    // With its input closed, a program that reads from it sees the end at once and does not wait
    // for typing.
    process.closeWriteChannel();
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished();
    }
    return ProgramRun{process.exitCode(), process.exitStatus(),
                      QString::fromLocal8Bit(process.readAllStandardOutput()),
                      QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(MireloApk, HelpAndVersionPrintAndExitWithZeroWithoutAWindow) {
    // No platform plug-in can start here, so any window would end in failure.
    const ProgramRun help = runProgram({"--help"}, "no-such-platform");
    EXPECT_EQ(help.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith(
        "Usage: mirelo_apk [--data-dir DIR] [--export-pdf FILE] [--backup FILE]\n"
        "       [--restore FILE] [--help] [--version]"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Orvane/Mirelo")) << help.out.toStdString();

    // The unknown --lang and its value come first to show that they do not hide --version.
    const ProgramRun version = runProgram({"--lang", "fr", "--version"}, "no-such-platform");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "mirelo_apk 1.0.3+4\n");
    EXPECT_EQ(version.err, "");
}

TEST(MireloApk, ExitsWithOneAndOneLineWhenTheWindowCannotBeMade) {
    QTemporaryDir dataDir;
    // No such plug-in, and the desktop's own plug-in without a display.
    for (const char* platform : {"no-such-platform", "xcb"}) {
        const ProgramRun run = runProgram({"--data-dir", dataDir.path()}, platform);
        // Qt aborts the process when no platform plug-in can be started, which would appear here
        // as CrashExit. A normal exit therefore means that the program found the problem before Qt
        // did.
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << platform;
        EXPECT_EQ(run.exitCode, 1) << platform;
        EXPECT_TRUE(run.err.startsWith("mirelo_apk: the window could not be made: "))
            << run.err.toStdString();
        // Exactly one line break means that neither Qt nor the program adds further lines to the
        // message.
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

TEST(MireloApk, StartsQuietly) {
    QTemporaryDir dataDir;
    // runProgram is not used because this copy is meant to stay open, and it would be waited on
    // for the full 20 seconds.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MIRELO_APK_PATH), {"--data-dir", dataDir.path()});
    ASSERT_TRUE(process.waitForStarted());
    // Long enough for the start-up to have said whatever it says.
    process.waitForFinished(3000);
    process.kill();
    process.waitForFinished();
    // Nothing of ours (Qt's own remarks on the test platform aside).
    const QString err = QString::fromLocal8Bit(process.readAllStandardError());
    // The program's own messages begin with this prefix, as the refusal and window failure cases
    // show.
    EXPECT_FALSE(err.contains("mirelo_apk:")) << err.toStdString();
    EXPECT_FALSE(err.contains("registered")) << err.toStdString();
}

TEST(MireloApk, RefusesADataDirOptionWithoutAFolder) {
    const ProgramRun run = runProgram({"--data-dir"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "mirelo_apk: --data-dir needs a folder: --data-dir DIR\n");
}

TEST(MireloApk, ExportsAReadablePdfWithItsOwnFontsAndNoWindow) {
    QTemporaryDir dataDir;
    QTemporaryDir outDir;
    mirelo::core::Json document = mirelo::core::Json::object();
    document["localeCode"] = "en";
    // The start time and the custom name are what the report has to show together, as "15:00
    // Walk".
    document["tasks"] = mirelo::core::Json::array(
        {mirelo::test::taskJson("walk", "afternoon", "15:00", false, {.customName = "Walk"})});
    document["personalDetails"] = {{"fullName", "Rita"}};
    mirelo::core::Json file = mirelo::core::Json::object();
    // The document is stored as a string inside the outer object, not as a nested object.
    file[mirelo::core::AppState::kDocumentKey] = document.dump();
    {
        // The inner block closes the file, so its contents are written out before the program
        // starts and reads them.
        QFile preferences(mirelo::core::FilePreferencesStore(dataDir.path()).filePath());
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write(QByteArray::fromStdString(file.dump()));
    }
    const QString target = outDir.filePath("report.pdf");

    // No platform plug-in can start here, so the export must need no window.
    const ProgramRun run =
        runProgram({"--export-pdf", target, "--data-dir", dataDir.path()}, "no-such-platform");
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A successful export prints nothing; the PDF is its only result.
    EXPECT_EQ(run.out, "");

    QFile written(target);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray pdf = written.readAll();
    const auto readBack = mirelo::report::test::PdfReadBack::of(pdf);
    ASSERT_GE(readBack.pageCount, 1);
    EXPECT_TRUE(readBack.allText().contains("15:00 Walk")) << readBack.allText().toStdString();
    EXPECT_TRUE(readBack.allText().contains("Rita")) << readBack.allText().toStdString();
    // The fonts travel inside the program, so the PDF carries them whatever the machine has.
    const auto fonts = mirelo::report::test::embeddedFonts(pdf);
    // Checked first, because the loop below would pass without testing anything if the list were
    // empty.
    ASSERT_FALSE(fonts.isEmpty());
    for (const auto& font : fonts) {
        EXPECT_TRUE(font.embedded) << font.name.toStdString();
    }
}

// A file that cannot be opened reads as empty, the same as an empty file. An empty backup then
// fails in the JSON parser further down and is not compared.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A backup made on the command line restores into another folder, and that folder's backup holds
// the same data; a damaged backup is refused with one line and changes nothing.
TEST(MireloApk, BacksUpAndRestoresWithoutAWindow) {
    QTemporaryDir from;
    QTemporaryDir into;
    QTemporaryDir out;
    mirelo::core::Json document = mirelo::core::Json::object();
    document["localeCode"] = "fr";
    document["welcomeCompleted"] = true;
    document["tasks"] = mirelo::core::Json::array(
        {mirelo::test::taskJson("walk", "afternoon", "15:00", false, {.customName = "Marche"})});
    mirelo::core::Json file = mirelo::core::Json::object();
    file[mirelo::core::AppState::kDocumentKey] = document.dump();
    {
        QFile preferences(mirelo::core::FilePreferencesStore(from.path()).filePath());
        ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
        preferences.write(QByteArray::fromStdString(file.dump()));
    }
    const QString first = out.filePath("first.json");
    const QString second = out.filePath("second.json");
    const ProgramRun backup =
        runProgram({"--backup", first, "--data-dir", from.path()}, "no-such-platform");
    ASSERT_EQ(backup.exitCode, 0) << backup.err.toStdString();

    QFile damaged(out.filePath("damaged.json"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The first 200 bytes of a good backup begin as a backup should but break off. The backup must
    // be longer than that, or left() returns all of it and nothing is damaged.
    damaged.write(contentsOf(first).left(200));
    // Closing writes the bytes out before the program opens the file.
    damaged.close();
    const ProgramRun refused = runProgram(
        {"--restore", damaged.fileName(), "--data-dir", into.path()}, "no-such-platform");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.startsWith("mirelo: the restore failed: This backup is damaged"))
        << refused.err.toStdString();
    // Nothing has been restored into this folder yet, so a preferences file here could only come
    // from the refused run. This check has to stay ahead of the successful restore.
    EXPECT_FALSE(QFile::exists(mirelo::core::FilePreferencesStore(into.path()).filePath()));

    {
        // A window open on the folder would write its own state over the restored one.
        QLockFile window(QDir(into.path()).filePath("mirelo.lock"));
        // The test itself holds the lock and so plays the part of the open window. The lock is
        // released at the end of this block, which the restore after it depends on. With a wait of
        // 0, tryLock gives up at once if the lock is taken.
        ASSERT_TRUE(window.tryLock(0));
        const ProgramRun beside =
            runProgram({"--restore", first, "--data-dir", into.path()}, "no-such-platform");
        EXPECT_EQ(beside.exitCode, 1);
        EXPECT_TRUE(beside.err.contains("Mirelo is open on this data folder"))
            << beside.err.toStdString();
        EXPECT_FALSE(QFile::exists(mirelo::core::FilePreferencesStore(into.path()).filePath()));
    }
    // The same backup and folder as in the refused run, so the lock alone made the difference.
    const ProgramRun restore =
        runProgram({"--restore", first, "--data-dir", into.path()}, "no-such-platform");
    ASSERT_EQ(restore.exitCode, 0) << restore.err.toStdString();
    // The second backup is taken from the restored folder, so comparing the two covers both the
    // way out and the way in.
    const ProgramRun again =
        runProgram({"--backup", second, "--data-dir", into.path()}, "no-such-platform");
    ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
    const auto parsed = [](const QString& path) {
        return mirelo::core::Json::parse(contentsOf(path).toStdString());
    };
    // Only these two parts are compared, and as parsed JSON, so other fields and the layout of the
    // text may differ between the backups.
    EXPECT_EQ(parsed(second)["state"], parsed(first)["state"]);
    EXPECT_EQ(parsed(second)["reminders"], parsed(first)["reminders"]);
}

}  // namespace
