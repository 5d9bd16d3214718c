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

QStringList linesOf(const QString& text, const QString& prefix) {
    QStringList found;
    for (const QString& line : text.split('\n')) {
        if (line.startsWith(prefix)) {
            found << line;
        }
    }
    return found;
}

TEST(MireloApk, HelpAndVersionPrintAndExitWithZeroWithoutAWindow) {
    // No platform plug-in can start here, so any window would end in failure.
    const ProgramRun help = runProgram({"--help"}, "no-such-platform");
    EXPECT_EQ(help.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: mirelo_apk [--data-dir DIR] [--help] [--version]"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("Orvane/Mirelo")) << help.out.toStdString();

    const ProgramRun version = runProgram({"--lang", "fr", "--version"}, "no-such-platform");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "mirelo_apk 1.0.3+4\n");
    EXPECT_EQ(version.err, "");
}

TEST(MireloApk, ExitsWithOneAndOneLineWhenTheWindowCannotBeMade) {
    QTemporaryDir dataDir;
    const ProgramRun run = runProgram({"--data-dir", dataDir.path()}, "no-such-platform");
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 1);
    const QStringList ours = linesOf(run.err, "mirelo_apk:");
    ASSERT_EQ(ours.size(), 1) << run.err.toStdString();
    EXPECT_TRUE(ours[0].startsWith("mirelo_apk: the window could not be made: "));
}

TEST(MireloApk, RefusesADataDirOptionWithoutAFolder) {
    const ProgramRun run = runProgram({"--data-dir"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "mirelo_apk: --data-dir needs a folder: --data-dir DIR\n");
}

}  // namespace
