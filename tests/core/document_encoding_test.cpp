/*
 * Checks that a saved document has exactly the bytes that two plain dumps would give: one turning
 * the document into text, one escaping that text as a string value of the file. The first two
 * tests feed single values and one cached record to the nested writer. The fixture tests run a
 * real state over a file store in a temporary folder, change it step by step, and compare the file
 * on disk with a fresh two-pass encoding of the state's own document text. The steps share one
 * state, so each starts from what the last one left.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

#include "core/document_encoding_cache.h"
#include "core/file_preferences_store.h"
#include "core/nested_json_text.h"
#include "sample_documents.h"
#include "support/state_parts.h"

namespace mirelo::test {
namespace {

using core::Json;
using core::NestedJsonText;

// Every character class the two escaping passes treat apart.
// clang-format off
const QString kOddText = QString::fromUtf8(
    "quote \" backslash \\ slash / \b\f\n\r\t \x01\x1f\x7f é ü 😀👩‍👩‍👧 مرحبا 中文 \\u0041 \\\" end");
// clang-format on

// What the file held before saves wrote the document straight into it: the document dumped to
// text, and that text dumped again as the file's string value.
QByteArray twoPassFile(const Json& fileObject) {
    // Only the second pass happens here: the caller has already put the dumped document into
    // fileObject as a string. A document {"a":1} thus ends up in the file as "{\"a\":1}".
    return QByteArray::fromStdString(fileObject.dump());
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives empty bytes, which never equal an expected file, since
    // that holds at least the document key.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document holding the odd texts everywhere a person or the server can put text.
Json oddDocument() {
    const std::string odd = kOddText.toStdString();
    Json document =
        Json::parse(sample_documents::worstTexts(QStringLiteral("pt"), QDateTime::currentDateTime())
                        .toStdString());
    Json task = document["tasks"].at(0);
    task["customName"] = odd;
    document["tasks"].push_back(task);
    // The copied task needs an id of its own. Putting the odd text into it sends ids through the
    // escaping as well as names.
    document["tasks"].back()["id"] = "odd-" + odd;
    // A sample without check-ins starts from an empty object, as at(0) on an empty array would
    // throw.
    Json checkIn = document["checkIns"].empty() ? Json::object() : document["checkIns"].at(0);
    checkIn["id"] = "odd-check-in";
    checkIn["note"] = odd;
    document["checkIns"].push_back(checkIn);
    document["personalDetails"]["name"] = odd;
    // The numbers are ones whose text is easily changed by a second encoder: 2.0 must keep its
    // fraction, -0.0 its sign, and 18446744073709551615, the largest unsigned 64-bit value, does
    // not fit a signed one.
    document["syncQueue"] = Json::array(
        {Json{{"id", "event-1"},
              {"type", "event"},
              {"payload", Json{{"text", odd},
                               {"int", 1},
                               {"float", 1.5},
                               {"whole float", 2.0},
                               {"tiny", 1e-300},
                               {"huge", 1.7976931348623157e308},
                               {"negative zero", -0.0},
                               {"unsigned", 18446744073709551615ULL},
                               {"nested", Json{{"list", Json::array({nullptr, true, false, odd,
                                                                     Json::object()})}}}}},
              {"createdAt", "2025-03-04T10:00:00.000"},
              {"status", "pending"},
              {"attempts", 2},
              {"lastAttemptAt", ""}}});
    return document;
}

TEST(NestedJsonText, WritesEachValueAsTheTwoPassDumpWould) {
    const std::string odd = kOddText.toStdString();
    const Json values[] = {
        Json(odd),      Json(""),      Json(nullptr),
        Json(true),     Json(-42),     Json(18446744073709551615ULL),
        Json(0.1),      Json(1e300),   Json(3.0),
        Json::object(), Json::array(), Json{{odd, Json::array({odd, 1, Json{{"\"", "\\"}}})}},
    };
    for (const Json& value : values) {
        NestedJsonText nested;
        nested.appendValue(value);
        // Dumping a string puts a quote at each end, while appendValue writes only what goes
        // between them, so the first and last characters are cut off. The empty string dumps to
        // two quotes, then to six characters, of which the middle four are compared.
        const std::string twoPass = Json(value.dump()).dump();
        EXPECT_EQ(nested.bytes().toStdString(), twoPass.substr(1, twoPass.size() - 2))
            << value.dump();
        // Decoding takes off the outer escaping only, which leaves the single dump of the value.
        EXPECT_EQ(nested.decoded().toStdString(), value.dump());
    }
}

TEST(DocumentEncodingCache, AWholeNumberTurnedFloatIsEncodedAgain) {
    core::RecordEncodingCache<core::SyncQueueItem, core::DocumentEncodingCache::syncItemKey,
                              core::DocumentEncodingCache::sameSyncItem>
        cache;
    core::SyncQueueItem item;
    item.id = QStringLiteral("a");
    // The JSON library compares 1 and 1.0 as equal although they dump differently. A cache that
    // relied on that comparison alone would splice in the old text "1" for the second array.
    item.payload = Json{{"value", 1}};
    NestedJsonText first;
    cache.appendArray(first, {item});
    // The id stays "a", so the payload is the one thing that tells the two items apart.
    item.payload = Json{{"value", 1.0}};
    NestedJsonText second;
    cache.appendArray(second, {item});
    // The fields the test leaves unset appear with the item's default values, and their order is
    // part of what is compared.
    EXPECT_EQ(second.decoded(),
              QStringLiteral(R"([{"id":"a","type":"event","payload":{"value":1.0},)"
                             R"("createdAt":"","status":"pending","attempts":0,)"
                             R"("lastAttemptAt":""}])"));
}

// The state saved through the file store, against the two-pass writer over the same state.
class DocumentEncodingTest : public ::testing::Test, protected StateParts {
  protected:
    // Must be declared before store: members are built in this order, and store takes its path
    // from folder. The folder is also removed only after the store is gone.
    QTemporaryDir folder;
    core::FilePreferencesStore store{folder.path()};

    // The document goes in through the same store the new state then loads from, so the load
    // starts from a file in the store's own format.
    void loadFromFile(const QString& document) {
        runTask(store.write(documentKey(), document));
        buildState({.preferences = &store});
        loadState();
    }

    // Setting a key that fileObject already has replaces the value and leaves its place among the
    // others, so a caller can pass keys that stand before and after the document.
    QByteArray expectedFile(Json fileObject = Json::object()) const {
        fileObject[core::AppState::kDocumentKey] = state->documentText().toStdString();
        return twoPassFile(fileObject);
    }
};

TEST_F(DocumentEncodingTest, SavesTheSameBytesAsTheTwoPassWriterThroughEveryChange) {
    // The clock counts microseconds and Qt takes milliseconds here, hence the division by 1000.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(clock.nowMicros() / 1000);
    const struct {
        const char* name;
        QString document;
    } documents[] = {
        {"retention size", sample_documents::retentionSize(QStringLiteral("pt"), now)},
        {"400 tasks", sample_documents::scaled(QStringLiteral("en"), now, 400)},
        {"odd texts", QString::fromStdString(oddDocument().dump())},
    };
    for (const auto& [name, document] : documents) {
        SCOPED_TRACE(name);
        loadFromFile(document);
        ASSERT_GT(state->tasks().size(), 1);
        // Compared once before any edit, so that a difference made by loading is not blamed on the
        // first step.
        EXPECT_EQ(contentsOf(store.filePath()), expectedFile());

        // Each path that changes a list: a save re-encodes what changed and splices the rest,
        // and must never serve what a list held before.
        const QString first = state->tasks().constFirst().id;
        // The order matters: undoing the delete needs that delete to be the latest undoable
        // change, and the last tick needs the day to be closed.
        const struct {
            const char* name;
            std::function<void()> edit;
        } edits[] = {
            {"tick", [&] { runTask(state->toggleTask(first)); }},
            {"tick back", [&] { runTask(state->toggleTask(first)); }},
            {"task added",
             [&] {
                 runTask(state->addTask({.category = QStringLiteral("morning"),
                                         .customName = kOddText,
                                         .scheduleType = QStringLiteral("daily"),
                                         .time = QStringLiteral("00:01")}));
             }},
            {"task deleted", [&] { runTask(state->deleteTask(state->tasks().constLast().id)); }},
            {"delete undone", [&] { runTask(state->undoChange(state->lastUndoableChange())); }},
            {"check-in saved",
             [&] {
                 core::CheckInEntry checkIn;
                 checkIn.note = kOddText;
                 runTask(state->saveCheckIn(checkIn));
             }},
            {"check-in changed",
             [&] {
                 core::CheckInEntry checkIn;
                 checkIn.note = QStringLiteral("changed");
                 runTask(state->saveCheckIn(checkIn));
             }},
            {"completed cleared", [&] { runTask(state->clearCompleted()); }},
            {"day closed",
             [&] {
                 runTask(state->toggleTask(first));
                 // One day is 86,400,000,000 microseconds, more than a 32-bit int can hold, so the
                 // product is widened from its first factor on.
                 clock.advanceMicros(qint64(24) * 3600 * 1000 * 1000);
                 runTask(state->closeEndedDay());
             }},
            {"tick on the new day", [&] { runTask(state->toggleTask(first)); }},
        };
        for (const auto& [step, edit] : edits) {
            SCOPED_TRACE(step);
            edit();
            EXPECT_EQ(contentsOf(store.filePath()), expectedFile());
        }
    }
}

TEST_F(DocumentEncodingTest, KeysOfOtherProgramsKeepTheirPlaceAndAPlainWriteKeepsTheDocument) {
    QFile file(store.filePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The document key stands between two others, so a writer that moved it to either end would
    // change the bytes.
    const Json other = {{"before", Json{{"x", 1.0}}},
                        {core::AppState::kDocumentKey, "{}"},
                        {"after", "\"quoted\""}};
    file.write(QByteArray::fromStdString(other.dump()));
    file.close();
    buildState({.preferences = &store});
    loadState();
    // Loading alone has already replaced the stored "{}" with the full document, without any edit.
    EXPECT_EQ(contentsOf(store.filePath()), expectedFile(other));

    // A write to another key goes around the state, yet the next save must carry that key along
    // and not drop it.
    runTask(store.write(QStringLiteral("later"), kOddText));
    Json withLater = other;
    withLater["later"] = kOddText.toStdString();
    EXPECT_EQ(contentsOf(store.filePath()), expectedFile(withLater));
    runTask(state->toggleTask(state->tasks().constFirst().id));
    EXPECT_EQ(contentsOf(store.filePath()), expectedFile(withLater));
}

}  // namespace
}  // namespace mirelo::test
