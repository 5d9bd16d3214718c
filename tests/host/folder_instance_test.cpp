/*
 * Checks that one folder is held by one running instance at a time: a later claim signals the
 * holder, a stale lock is taken over, and a folder that cannot be created gives an unguarded run.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "host/folder_instance.h"

namespace mirelo::host {
namespace {

using Claim = FolderInstance::Claim;

TEST(FolderInstance, ALaterClaimOnTheSameFolderKnocksAndAnotherFolderIsFree) {
    QTemporaryDir root;
    const QString folder = QDir(root.path()).filePath("child-a");  // made by the claim
    const QString other = QDir(root.path()).filePath("child-b");

    FolderInstance first(folder);
    ASSERT_EQ(first.claim(), Claim::first);
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath(FolderInstance::kLockFileName)));
    QSignalSpy opened(&first, &FolderInstance::openRequested);

    FolderInstance second(folder);
    EXPECT_EQ(second.claim(), Claim::handedOver);
    // The signal reaches the first instance through the event loop, so the test lets it run for up
    // to five seconds.
    EXPECT_TRUE(opened.wait(5000));
    EXPECT_EQ(opened.count(), 1);

    FolderInstance beside(other);
    EXPECT_EQ(beside.claim(), Claim::first);
}

TEST(FolderInstance, ALockLeftByAProgramThatIsGoneIsTakenOver) {
    QTemporaryDir folder;
    {
        // What QLockFile writes, for a process number no process has.
        QFile lock(QDir(folder.path()).filePath(FolderInstance::kLockFileName));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        // The lines are process number, program name and host name. The host must be this machine,
        // since a process number says nothing about another one.
        lock.write("2147483000\nmirelo_apk\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    FolderInstance instance(folder.path());
    EXPECT_EQ(instance.claim(), Claim::first);
}

TEST(FolderInstance, AFolderThatCannotBeMadeRunsUnguarded) {
    QTemporaryDir root;
    const QString file = QDir(root.path()).filePath("a-file");
    // A plain file stands where a parent folder is needed, so "inside" cannot be created.
    QFile(file).open(QIODevice::WriteOnly);
    FolderInstance instance(QDir(file).filePath("inside"));
    EXPECT_EQ(instance.claim(), Claim::unguarded);
}

}  // namespace
}  // namespace mirelo::host
