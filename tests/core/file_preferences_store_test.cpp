#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include "app_state_fixture.h"
#include "core/file_preferences_store.h"

namespace mirelo::test {
namespace {

using core::FilePreferencesStore;
using core::Json;

constexpr auto kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                               QFileDevice::WriteOther | QFileDevice::ExeOther;

bool userOnly(const QString& path) {
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return !(permissions & kGroupOrOther) && permissions.testFlag(QFileDevice::ReadOwner) &&
           permissions.testFlag(QFileDevice::WriteOwner);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FilePreferencesStoreTest : public ::testing::Test {
  protected:
    QTemporaryDir root;
    QString dataDir() const { return root.filePath(QStringLiteral("nested/mirelo")); }
    const QString key = QString::fromLatin1(core::AppState::kDocumentKey);
};

TEST_F(FilePreferencesStoreTest, WritesTheKeyDocumentUserOnlyAndReadsItBack) {
    FilePreferencesStore store(dataDir());
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);

    const QString text = QStringLiteral(R"({"localeCode":"pt","note":"Olá\n"})");
    runTask(store.write(key, text));

    EXPECT_EQ(store.filePath(), QDir(dataDir()).filePath("preferences.json"));
    const Json onDisk = Json::parse(contentsOf(store.filePath()).toStdString());
    EXPECT_EQ(jsonKeys(onDisk), QStringList({key}));
    EXPECT_EQ(onDisk[key.toStdString()], text.toStdString());
    EXPECT_EQ(runTask(store.read(key)), text);
    EXPECT_TRUE(userOnly(store.filePath()));
    EXPECT_FALSE(QFile::permissions(dataDir()) & kGroupOrOther);
    // Written through a temporary file that is renamed into place; nothing else is left behind.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"preferences.json"}));
}

TEST_F(FilePreferencesStoreTest, ReplacesOnlyItsOwnKeyAndTightensAnOpenFile) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());
    writeFile(store.filePath(), R"({"other": "kept", "mirelo-quarn-data": "old"})");
    QFile::setPermissions(store.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther);

    runTask(store.write(key, QStringLiteral("first")));
    runTask(store.write(key, QStringLiteral("second")));

    const Json onDisk = Json::parse(contentsOf(store.filePath()).toStdString());
    EXPECT_EQ(onDisk, Json::parse(R"({"other": "kept", "mirelo-quarn-data": "second"})"));
    EXPECT_TRUE(userOnly(store.filePath()));
}

TEST_F(FilePreferencesStoreTest, HandsUpADamagedFileOrValueAsText) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());

    writeFile(store.filePath(), R"({"mirelo-quarn-data": "{\"localeCo)");
    EXPECT_EQ(runTask(store.read(key)), QStringLiteral(R"({"mirelo-quarn-data": "{\"localeCo)"));

    writeFile(store.filePath(), R"({"mirelo-quarn-data": {"localeCode": "en"}})");
    EXPECT_EQ(runTask(store.read(key)), QStringLiteral(R"({"localeCode":"en"})"));

    writeFile(store.filePath(), R"({"mirelo-quarn-data": null, "other": "x"})");
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);
}

TEST_F(FilePreferencesStoreTest, KeepsAtMostFiveUserOnlyCopiesOfUnreadableText) {
    FilePreferencesStore store(dataDir());
    for (int i = 1; i <= 7; ++i) {
        runTask(store.keepUnreadableCopy(key, QStringLiteral("damaged %1").arg(i)));
        QThread::msleep(3);  // copies are named by the time they were made
    }
    const QDir dir(dataDir());
    const QStringList copies = dir.entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(copies.size(), FilePreferencesStore::kKeptUnreadableCopies);
    QStringList texts;
    for (const QString& name : copies) {
        EXPECT_TRUE(name.startsWith("unreadable-")) << name.toStdString();
        EXPECT_TRUE(userOnly(dir.filePath(name))) << name.toStdString();
        texts.append(QString::fromUtf8(contentsOf(dir.filePath(name))));
    }
    EXPECT_EQ(texts,
              QStringList({"damaged 3", "damaged 4", "damaged 5", "damaged 6", "damaged 7"}));
}

TEST_F(FilePreferencesStoreTest, AFailedWriteIsRaised) {
    ASSERT_TRUE(QDir().mkpath(root.path()));
    writeFile(root.filePath("blocked"), "a file where the folder should be");
    FilePreferencesStore store(root.filePath("blocked"));
    EXPECT_THROW(runTask(store.write(key, QStringLiteral("x"))), std::runtime_error);
}

TEST_F(FilePreferencesStoreTest, LoadingAnUnreadableFileKeepsItsTextBeforeRewritingIt) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());
    const QByteArray damaged =
        R"({"mirelo-quarn-data": "{\"localeCode\":\"en\",\"checkIns\":[{\"note\":5}]}"})";
    writeFile(store.filePath(), damaged);

    FakeClock clock(FakeClock::microsAt(2025, 3, 4, 10, 0));
    core::StandbyTokenStore tokens;
    core::AppState state(core::AppStateServices{store, tokens, clock, nullptr, QString()});
    runTask(state.load());

    EXPECT_EQ(state.localeCode(), "en");
    QStringList copies = QDir(dataDir()).entryList({"unreadable-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    EXPECT_EQ(contentsOf(QDir(dataDir()).filePath(copies.front())),
              R"({"localeCode":"en","checkIns":[{"note":5}]})");
    const auto rewritten = runTask(store.read(key));
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(jsonKeys(Json::parse(rewritten->toStdString())).size(), 18);
}

TEST(FilePreferencesStoreDataDir, CommandLineThenEnvironmentThenAppData) {
    const QByteArray saved = qgetenv("MIRELO_DATA_DIR");
    qputenv("MIRELO_DATA_DIR", "/env/dir");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo", "--data-dir", "/cli/dir"}),
              "/cli/dir");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo", "--data-dir"}), "/env/dir");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo", "--data-dir", ""}), "/env/dir");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo"}), "/env/dir");
    qunsetenv("MIRELO_DATA_DIR");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo"}),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!saved.isNull()) {
        qputenv("MIRELO_DATA_DIR", saved);
    }
}

}  // namespace
}  // namespace mirelo::test
