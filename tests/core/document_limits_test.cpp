/*
 * Checks that a document past a size limit is refused at load and stays stored as it was, while
 * one exactly at the limit opens. The fixture tests store a text, load a state over preferences
 * that count their writes, and look at the storage health and the counters. The last test does the
 * same with a real file, where the modification time and the folder listing take the place of the
 * counters.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app_state_fixture.h"
#include "core/document_limits.h"
#include "core/file_preferences_store.h"
#include "sample_documents.h"

namespace mirelo::test {
namespace {

using core::DocumentLimits;
using core::Json;
using core::StorageHealth;

constexpr std::size_t kTextLimit = DocumentLimits::kMaxTextBytes;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Tasks get the ids t0 up to t(count - 1), so no two share one; a count of 0 leaves an empty list.
Json documentWithTasks(std::size_t count) {
    Json document = Json::parse(R"({"localeCode":"en","welcomeCompleted":true})");
    Json task = taskJson("t", "morning", "07:00");
    Json& tasks = document["tasks"] = Json::array();
    for (std::size_t i = 0; i < count; ++i) {
        task["id"] = "t" + std::to_string(i);
        tasks.push_back(task);
    }
    return document;
}

// Each 'a' is one byte in UTF-8, so the note has exactly the asked number of bytes. With a single
// task, the task limit cannot be what refuses the document.
Json documentWithNote(std::size_t bytes) {
    Json document = documentWithTasks(1);
    document["checkIns"] = Json::array({Json{{"id", "1"},
                                             {"createdAt", "2025-03-04T09:00:00.000"},
                                             {"moodId", "good"},
                                             {"note", std::string(bytes, 'a')}}});
    return document;
}

class DocumentLimitsTest : public AppStateTest {
  protected:
    // Whatever the person does after a refused start, what is stored stays as it was.
    void expectLeftUntouched(const QString& stored) {
        // Needs the counters at zero before the load, since it expects no write from the load or
        // from the two edits that follow.
        EXPECT_EQ(state->storageHealth(), StorageHealth::TooLarge);
        EXPECT_EQ(state->tasks(), core::AppState::defaultTasks());
        runTask(state->toggleTask(QStringLiteral("wake-up")));
        runTask(state->completeWelcome());
        EXPECT_EQ(preferences.writeCount, 0);
        EXPECT_TRUE(preferences.calls.isEmpty()) << preferences.calls.join(' ').toStdString();
        EXPECT_EQ(savedText(), stored);
    }
};

TEST_F(DocumentLimitsTest, ADocumentPastALimitIsLeftAsItIsAndOneAtTheLimitOpens) {
    struct Case {
        const char* name;
        Json document;
        bool opens;
    };
    // The cases come in pairs one unit apart, which pins each limit as inclusive: the limit itself
    // opens and one more is refused.
    const Case cases[] = {
        {"tasks at the limit", documentWithTasks(DocumentLimits::kMaxTasks), true},
        {"one task more", documentWithTasks(DocumentLimits::kMaxTasks + 1), false},
        {"a note at the limit", documentWithNote(kTextLimit), true},
        {"a note one byte longer", documentWithNote(kTextLimit + 1), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        storeDocument(each.document);
        const QString stored = savedText();
        // Reset after storing, so that only the load and later edits count. An accepted case also
        // leaves a count of 1 behind for the next one.
        preferences.writeCount = 0;
        preferences.calls.clear();
        newState();
        load();
        if (each.opens) {
            EXPECT_EQ(state->storageHealth(), StorageHealth::Ok);
            EXPECT_EQ(state->localeCode(), "en");
            EXPECT_EQ(preferences.writeCount, 1);
        } else {
            expectLeftUntouched(stored);
        }
    }
}

TEST_F(DocumentLimitsTest, ATextLongerThanAStoredFileMayBeIsNotParsed) {
    // Not JSON at all: were it parsed, it would be set aside as damage and started over.
    const QString stored(DocumentLimits::kMaxStoredBytes + 1, QLatin1Char('x'));
    storeText(stored);
    load();
    expectLeftUntouched(stored);
}

TEST_F(DocumentLimitsTest, TheFourThousandTaskSampleOpens) {
    // A fixed time keeps the sample the same on every run. The test also stops the task limit from
    // being lowered below this size unnoticed.
    const QDateTime now = QDateTime::fromString(QStringLiteral("2025-03-04T10:00:00"), Qt::ISODate);
    storeText(sample_documents::scaled(QStringLiteral("pt"), now, 4000));
    load();
    EXPECT_EQ(state->storageHealth(), StorageHealth::Ok);
    EXPECT_GE(state->tasks().size(), 4000);
}

// The file past the limit is not even read: its size alone refuses it.
TEST(TooLargeFileTest, AFileOverTheLimitIsNeitherReadNorWrittenOverNorCopied) {
    QTemporaryDir root;
    core::FilePreferencesStore store(root.path());
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"mirelo-quarn-data":"{\"localeCode\":\"en\"}","pad":")");
    // Growing the file reaches the size without building that much text. Its start names the
    // locale "en", so the "pt" expected below shows that nothing was taken from it.
    ASSERT_TRUE(file.resize(DocumentLimits::kMaxStoredBytes + 1));
    file.close();
    const QByteArray bytes = contentsOf(store.filePath());
    // Taken after the test's own writing is done. Equal bytes alone would not show a rewrite with
    // the same contents.
    const QDateTime modified = QFileInfo(store.filePath()).lastModified();

    StateParts parts;
    core::AppState& state = parts.buildState({.preferences = &store});
    parts.loadState();
    EXPECT_EQ(state.storageHealth(), StorageHealth::TooLarge);
    EXPECT_EQ(state.localeCode(), "pt");
    runTask(state.toggleTask(QStringLiteral("wake-up")));

    EXPECT_EQ(QFileInfo(store.filePath()).lastModified(), modified);
    // Compared inside EXPECT_TRUE so that a failure does not print both huge arrays.
    EXPECT_TRUE(contentsOf(store.filePath()) == bytes);
    // A single file in the folder rules out a copy set aside under another name.
    EXPECT_EQ(QDir(root.path()).entryList(QDir::Files), QStringList({"preferences.json"}));
}

}  // namespace
}  // namespace mirelo::test
