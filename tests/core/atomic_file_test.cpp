#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/atomic_file.h"

namespace mirelo::test {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#ifndef _WIN32
// A file kept behind a link (a data folder synced by another tool) stays where the link points.
TEST(AtomicFile, WritesThroughALinkAndKeepsTheLink) {
    QTemporaryDir root;
    const QString real = root.filePath(QStringLiteral("real.json"));
    const QString link = root.filePath(QStringLiteral("link.json"));
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
    file.close();
    ASSERT_TRUE(QFile::link(real, link));

    core::writeFileAtomically(root.path(), link, "new");

    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(real), "new");
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({"link.json", "real.json"}));
}
#endif

TEST(AtomicFile, AFailedReplaceLeavesTheTargetAndNoTemporaryFile) {
    QTemporaryDir root;
    // A folder where the file should be: the new file is written, and cannot be put in place.
    const QString target = root.filePath(QStringLiteral("target"));
    ASSERT_TRUE(QDir().mkpath(QDir(target).filePath(QStringLiteral("inside"))));

    EXPECT_THROW(core::writeFileAtomically(root.path(), target, "bytes"), std::runtime_error);

    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"target"}));
}

}  // namespace
}  // namespace mirelo::test
