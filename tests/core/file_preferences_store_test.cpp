/*
 * Checks the store that keeps the document as one string value in a JSON file shared with other
 * keys. The tests write raw files beside the store, then read or write through it and look at what
 * is on disk: contents, permissions, leftover files and copies. Three outcomes of a read are kept
 * apart throughout: no value stored, a value that may have been mended, and a file that cannot be
 * read, which throws. A copy of an unreadable file is made from the bytes of the last read, so a
 * read has to come first.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

#include "app_state_fixture.h"
#include "core/file_preferences_store.h"

namespace mirelo::test {
namespace {

using core::FilePreferencesStore;
using core::Json;

// One set bit of this mask is enough to make a file or folder open to someone other than its
// owner.
constexpr auto kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                               QFileDevice::ExeGroup | QFileDevice::ReadOther |
                               QFileDevice::WriteOther | QFileDevice::ExeOther;

// Asks for both sides: nothing for group or others, and reading and writing for the owner, so a
// file locked to everyone does not pass.
bool userOnly(const QString& path) {
    const QFileDevice::Permissions permissions = QFile::permissions(path);
    return !(permissions & kGroupOrOther) && permissions.testFlag(QFileDevice::ReadOwner) &&
           permissions.testFlag(QFileDevice::WriteOwner);
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening for writing empties an existing file first, and the bytes are on disk on return because
// the QFile closes as it leaves scope. A failed ASSERT leaves only this helper, not the test that
// called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FilePreferencesStoreTest : public ::testing::Test {
  protected:
    QTemporaryDir root;
    // Neither folder level exists at first, so a first write has to create both. Tests that put a
    // raw file there make the folder themselves.
    QString dataDir() const { return root.filePath(QStringLiteral("nested/mirelo")); }
    // The raw files in these tests spell the key out as mirelo-quarn-data, so a change of the
    // constant has to be made there too.
    const QString key = QString::fromLatin1(core::AppState::kDocumentKey);

    // The text a read hands up, or "(none)"; "(mended)" follows it when it is not intact.
    QString readText(FilePreferencesStore& store) const {
        const auto stored = runTask(store.read(key));
        if (!stored) {
            return QStringLiteral("(none)");
        }
        return stored->text + (stored->intact ? QString() : QStringLiteral("(mended)"));
    }
};

TEST_F(FilePreferencesStoreTest, WritesTheKeyDocumentUserOnlyAndReadsItBack) {
    FilePreferencesStore store(dataDir());
    // Before the first write there is no file, which reads as no value and not as an error.
    EXPECT_EQ(runTask(store.read(key)), std::nullopt);

    // In the raw string the \n is a backslash and a letter, so the text has quotes, a backslash
    // and a non-ASCII letter that must survive being a JSON string inside JSON.
    const QString text = QStringLiteral(R"({"localeCode":"pt","note":"Olá\n"})");
    runTask(store.write(key, text));

    EXPECT_EQ(store.filePath(), QDir(dataDir()).filePath("preferences.json"));
    const Json onDisk = Json::parse(contentsOf(store.filePath()).toStdString());
    EXPECT_EQ(jsonKeys(onDisk), QStringList({key}));
    // The value on disk is a string holding the document, not a nested object.
    EXPECT_EQ(onDisk[key.toStdString()], text.toStdString());
    EXPECT_EQ(readText(store), text);
    EXPECT_TRUE(userOnly(store.filePath()));
    // The folder is closed to others as well, not just the file in it.
    EXPECT_FALSE(QFile::permissions(dataDir()) & kGroupOrOther);
    // Written through a temporary file that is renamed into place; nothing else is left behind.
    EXPECT_EQ(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"preferences.json"}));
}

TEST_F(FilePreferencesStoreTest, ReplacesOnlyItsOwnKeyAndTightensAnOpenFile) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());
    writeFile(store.filePath(), R"({"other": "kept", "mirelo-quarn-data": "old"})");
    // Opened to others on purpose, so that the write has something to tighten.
    QFile::setPermissions(store.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther);

    runTask(store.write(key, QStringLiteral("first")));
    // The second write starts from what the first one left in the store, and the other key must
    // still be there.
    runTask(store.write(key, QStringLiteral("second")));

    const Json onDisk = Json::parse(contentsOf(store.filePath()).toStdString());
    EXPECT_EQ(onDisk, Json::parse(R"({"other": "kept", "mirelo-quarn-data": "second"})"));
    EXPECT_TRUE(userOnly(store.filePath()));
}

// The store remembers what it read or wrote last; a file changed since must be read again, even
// when the change keeps its size.
TEST_F(FilePreferencesStoreTest, KeysAnotherProgramWroteBetweenTwoWritesAreKept) {
    FilePreferencesStore store(dataDir());
    runTask(store.write(key, QStringLiteral("first")));
    writeFile(store.filePath(), R"({"mirelo-quarn-data":"first","x":1})");
    runTask(store.write(key, QStringLiteral("second")));
    // The store has just written "second" with "x":1, so this file has the same length and only
    // its contents differ. The final result must have y and no x: the keys come from the disk and
    // not from memory.
    writeFile(store.filePath(), R"({"mirelo-quarn-data":"second","y":2})");
    runTask(store.write(key, QStringLiteral("third")));
    EXPECT_EQ(Json::parse(contentsOf(store.filePath()).toStdString()),
              Json::parse(R"({"mirelo-quarn-data": "third", "y": 2})"));

    EXPECT_EQ(readText(store), "third");
    // The same again, but after a read instead of a write, with y exchanged for z at equal length.
    writeFile(store.filePath(), R"({"mirelo-quarn-data":"third","z":3})");
    runTask(store.write(key, QStringLiteral("fourth")));
    EXPECT_EQ(Json::parse(contentsOf(store.filePath()).toStdString()),
              Json::parse(R"({"mirelo-quarn-data": "fourth", "z": 3})"));
}

TEST_F(FilePreferencesStoreTest, HandsUpADamagedFileOrValueAsText) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());

    // The wrapper of a damaged file is never handed up as if it were the document.
    writeFile(store.filePath(), R"({"mirelo-quarn-data": "{\"localeCo)");
    // A file cut off in the middle gives an empty text marked as not intact. That differs from
    // "(none)", which would say that nothing was ever stored.
    EXPECT_EQ(readText(store), "(mended)");

    writeFile(store.filePath(), R"({"mirelo-quarn-data": {"localeCode": "en"}})");
    // A document stored as an object instead of a string is handed up as its dumped text and
    // counts as intact.
    EXPECT_EQ(readText(store), R"({"localeCode":"en"})");

    writeFile(store.filePath(), R"({"mirelo-quarn-data": null, "other": "x"})");
    // A null value is treated like a missing key.
    EXPECT_EQ(readText(store), "(none)");

    // A damaged key hides the document: what the file holds is still not to be written over.
    writeFile(store.filePath(), "{\"mirelo-q\xffuarn-data\": \"{}\"}");
    EXPECT_EQ(readText(store), "(mended)");
}

TEST_F(FilePreferencesStoreTest, MendsBadEncodingsAndHalfCharactersInsteadOfRefusingTheFile) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());
    const struct {
        const char* name;
        QByteArray file;
        QString text;
    } cases[] = {
        {"Latin-1 byte", "{\"mirelo-quarn-data\": \"caf\xe9 ok\"}", "caf\ufffd ok"},
        {"cut sequence", "{\"mirelo-quarn-data\": \"a\xe2\x82 b\"}", "a\ufffd b"},
        {"encoded surrogate", "{\"mirelo-quarn-data\": \"\xed\xa0\xbd!\"}", "\ufffd\ufffd\ufffd!"},
        {"lone high escape", R"({"mirelo-quarn-data": "x\ud83dy"})", "x\ufffdy"},
        {"lone low escape", R"({"mirelo-quarn-data": "\ude00"})", "\ufffd"},
        {"reversed pair", R"({"mirelo-quarn-data": "\ude00\ud83d"})", "\ufffd\ufffd"},
    };
    for (const auto& c : cases) {
        writeFile(store.filePath(), c.file);
        EXPECT_EQ(readText(store), c.text + "(mended)") << c.name;
    }
    // Pairs, escaped or not, are text as it should be.
    writeFile(store.filePath(), "{\"mirelo-quarn-data\": \"\\ud83d\\ude0a \xf0\x9f\x98\x8a\"}");
    // The escaped pair and the raw bytes are the same character, and neither adds the "(mended)"
    // mark.
    EXPECT_EQ(readText(store), QString::fromUtf8("\xf0\x9f\x98\x8a \xf0\x9f\x98\x8a"));
}

// Nesting too deep to follow, or a number too large for a double, costs only its own value.
TEST_F(FilePreferencesStoreTest, ValuesNoReaderCanHoldAreSetAsideAndCostOnlyThemselves) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());
    // 300,000 levels are far too many for a reader that calls itself once per level.
    const QByteArray open(300000, '['), close(300000, ']');
    const struct {
        const char* name;
        QByteArray file;
        QString text;
    } cases[] = {
        {"in another key", R"({"other": )" + open + close + R"(, "mirelo-quarn-data": "kept"})",
         "kept(mended)"},
        {"in the document's key", R"({"mirelo-quarn-data": )" + open + close + "}", "(mended)"},
        {"never closed", R"({"mirelo-quarn-data": "kept", "other": )" + open, "(mended)"},
        {"as the whole file", open + close, "(mended)"},
        {"number in another key", R"({"x": 1e999, "mirelo-quarn-data": "kept"})", "kept(mended)"},
        {"number as the document's value", R"({"mirelo-quarn-data": -1e999})", "(mended)"},
        {"number as the whole file", "1e999", "(mended)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(store.filePath(), c.file);
        EXPECT_EQ(readText(store), c.text);
        // Damage of this kind does not block later saves: the next write makes the file whole
        // again.
        runTask(store.write(key, QStringLiteral("new")));
        EXPECT_EQ(readText(store), "new");
    }
}

TEST_F(FilePreferencesStoreTest, AFileThatExistsButCannotBeReadIsNeverReplaced) {
    FilePreferencesStore store(dataDir());
    // A folder where the file should be cannot be opened, for root as for anyone.
    ASSERT_TRUE(QDir().mkpath(store.filePath()));
    // Raised instead of returned as no value, which a caller could take for a first start and
    // answer with a new document.
    EXPECT_THROW(runTask(store.read(key)), std::runtime_error);
    // The write fails as well, and the folder checked below is still in its place.
    EXPECT_THROW(runTask(store.write(key, QStringLiteral("x"))), std::runtime_error);
    EXPECT_TRUE(QFileInfo(store.filePath()).isDir());
}

TEST_F(FilePreferencesStoreTest, KeepsAtMostFiveUserOnlyByteExactCopiesOfWhatWasRead) {
    FilePreferencesStore store(dataDir());
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    // Seven copies against room for five: the two oldest must go, which leaves 3 to 7.
    for (int i = 1; i <= 7; ++i) {
        writeFile(store.filePath(), QStringLiteral("damaged %1").arg(i).toUtf8());
        // Needed before keepUnreadableCopy, which saves the bytes this read found and not those on
        // disk at the time of the call.
        runTask(store.read(key));
        // Changed after the read: the copy is of what the read found.
        writeFile(store.filePath(), "changed since");
        const QString copy = runTask(store.keepUnreadableCopy(key));
        EXPECT_TRUE(QFileInfo(copy).fileName().startsWith("unreadable-")) << copy.toStdString();
        QThread::msleep(3);  // copies are named by the time they were made
    }
    // Removed so that the listing below holds nothing but copies.
    QFile::remove(store.filePath());
    const QDir dir(dataDir());
    // The names carry the time of making, so sorting by name puts the oldest copy first.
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

#ifdef Q_OS_UNIX
// A save that would write the bytes already there writes nothing (no new file renamed over it),
// unless the file is open to others, which the write closes.
TEST_F(FilePreferencesStoreTest, ASaveThatChangesNothingLeavesAUserOnlyFileAlone) {
    // A new file renamed over the old one has another inode number, because both exist until the
    // rename, while a file left alone keeps its number. If stat fails the result is 0.
    const auto fileId = [](const QString& path) {
        struct stat status {};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
    };
    FilePreferencesStore store(dataDir());
    runTask(store.write(key, QStringLiteral("same")));
    const auto written = fileId(store.filePath());

    runTask(store.write(key, QStringLiteral("same")));
    EXPECT_EQ(fileId(store.filePath()), written);
    // A second store knows nothing of the first one's write. It learns the bytes from its own
    // read, and its save must then also leave the file alone.
    FilePreferencesStore startedAgain(dataDir());
    EXPECT_EQ(readText(startedAgain), "same");
    runTask(startedAgain.write(key, QStringLiteral("same")));
    EXPECT_EQ(fileId(store.filePath()), written);

    // Changing permissions keeps the inode, so the different number after the next write comes
    // from that write, although the text is the same.
    QFile::setPermissions(store.filePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadOther);
    runTask(startedAgain.write(key, QStringLiteral("same")));
    EXPECT_NE(fileId(store.filePath()), written);
    EXPECT_TRUE(userOnly(store.filePath()));
    const auto closed = fileId(store.filePath());
    // Shows that a real change does replace the file, so the equal numbers above mean that nothing
    // was written.
    runTask(startedAgain.write(key, QStringLiteral("changed")));
    EXPECT_NE(fileId(store.filePath()), closed);
    EXPECT_EQ(readText(startedAgain), "changed");
}
#endif

TEST_F(FilePreferencesStoreTest, AFailedWriteIsRaised) {
    ASSERT_TRUE(QDir().mkpath(root.path()));
    // A plain file stands where the data folder should be, so neither the folder nor a file in it
    // can be made.
    writeFile(root.filePath("blocked"), "a file where the folder should be");
    FilePreferencesStore store(root.filePath("blocked"));
    EXPECT_THROW(runTask(store.write(key, QStringLiteral("x"))), std::runtime_error);
}

TEST_F(FilePreferencesStoreTest, LoadingAnUnreadableFileKeepsItsTextBeforeRewritingIt) {
    ASSERT_TRUE(QDir().mkpath(dataDir()));
    FilePreferencesStore store(dataDir());
    // The file itself is well-formed; the damage is one level down, where a note is a number
    // instead of text. It is therefore found when the state reads the document, not when the store
    // reads the file.
    const QByteArray damaged =
        R"({"mirelo-quarn-data": "{\"localeCode\":\"en\",\"checkIns\":[{\"note\":5}]}"})";
    writeFile(store.filePath(), damaged);

    StateParts parts;
    parts.buildState({.preferences = &store});
    EXPECT_EQ(parts.loadState().localeCode(), "en");
    QStringList copies = QDir(dataDir()).entryList({"unreadable-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    // The copy holds the whole file byte for byte, wrapper included, and not just the document's
    // text.
    EXPECT_EQ(contentsOf(QDir(dataDir()).filePath(copies.front())), damaged);
    const auto rewritten = runTask(store.read(key));
    ASSERT_TRUE(rewritten);
    // The damaged document had two keys. The rewritten one has the full set, so loading filled in
    // the rest and saved it.
    EXPECT_EQ(jsonKeys(Json::parse(rewritten->text.toStdString())).size(), 18);
}

TEST(FilePreferencesStoreDataDir, CommandLineThenEnvironmentThenAppData) {
    // Kept for the end of the test, because the environment belongs to the whole process. The
    // checks in between are EXPECTs, so a failed one does not skip the restoring.
    const QByteArray saved = qgetenv("MIRELO_DATA_DIR");
    qputenv("MIRELO_DATA_DIR", "/env/dir");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo", "--data-dir", "/cli/dir"}),
              "/cli/dir");
    // An option without a value, or with an empty one, counts as not given, and the environment
    // decides.
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo", "--data-dir"}), "/env/dir");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo", "--data-dir", ""}), "/env/dir");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo"}), "/env/dir");
    qunsetenv("MIRELO_DATA_DIR");
    EXPECT_EQ(FilePreferencesStore::resolveDataDir({"mirelo"}),
              QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A null result means the variable was not set at all, and then it stays unset; a variable set
    // to an empty value is put back.
    if (!saved.isNull()) {
        qputenv("MIRELO_DATA_DIR", saved);
    }
}

}  // namespace
}  // namespace mirelo::test
