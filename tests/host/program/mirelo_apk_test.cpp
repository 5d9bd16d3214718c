#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

ProgramRun runProgram(const QStringList& arguments, const QString& platform = "offscreen") {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", platform);
    // As on a machine without a display.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(MIRELO_APK_PATH), arguments);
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
        "Usage: mirelo_apk [--data-dir DIR] [--export-pdf FILE] [--help] [--version]"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Orvane/Mirelo")) << help.out.toStdString();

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
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << platform;
        EXPECT_EQ(run.exitCode, 1) << platform;
        EXPECT_TRUE(run.err.startsWith("mirelo_apk: the window could not be made: "))
            << run.err.toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    }
}

TEST(MireloApk, StartsQuietly) {
    QTemporaryDir dataDir;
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
    EXPECT_FALSE(err.contains("mirelo_apk:")) << err.toStdString();
    EXPECT_FALSE(err.contains("registered")) << err.toStdString();
}

TEST(MireloApk, RefusesADataDirOptionWithoutAFolder) {
    const ProgramRun run = runProgram({"--data-dir"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "mirelo_apk: --data-dir needs a folder: --data-dir DIR\n");
}

}  // namespace
