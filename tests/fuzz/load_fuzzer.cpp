// Fuzzes the whole load path: the bytes of preferences.json are read by the real file store, the
// document is read, the day closed, old entries dropped and the document saved. Every input must
// load without a crash or a hang, keep a byte-exact copy of a file it could not read in full,
// and leave a file that loads again unchanged.
//
// An input starting with 'D' is a state document: the rest is wrapped, byte for byte, as the
// text of the document key. Any other input is the file itself, after its first byte.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>

#include "core/app_state.h"
#include "core/file_preferences_store.h"
#include "core/json_support.h"
#include "core/standby_token_store.h"
#include "support/fake_clock.h"
#include "support/run_task.h"

namespace {

using mirelo::core::AppState;
using mirelo::core::FilePreferencesStore;
using mirelo::core::Json;

QTemporaryDir* dataRoot = nullptr;

void fail(const char* what) {
    std::fprintf(stderr, "load_fuzzer: %s\n", what);
    std::abort();
}

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// The bytes as the text of a JSON string, with every byte from 0x80 up copied unchanged, as a
// writer that does not check its encoding would store them.
QByteArray wrappedDocument(const QByteArray& document) {
    QByteArray file = QByteArrayLiteral("{\"") + AppState::kDocumentKey + "\":\"";
    for (const char c : document) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            file += '\\';
            file += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            file += escaped;
        } else {
            file += c;
        }
    }
    return file + "\"}";
}

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList copiesIn(const QDir& dir) {
    return dir.entryList({QStringLiteral("unreadable-*")}, QDir::Files, QDir::Name);
}

void emptyFolder(QDir& dir) {
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        dir.remove(name);
    }
}

// The value a strict reader takes `text` for, or none. Deep nesting stops it like a syntax error,
// and never exhausts the fuzzer's own stack.
std::optional<Json> strictlyParsed(const std::string& text) {
    try {
        Json value = mirelo::core::parseDepthBounded(text);
        if (mirelo::core::nestedDeeperThan(value, mirelo::core::kMaxJsonDepth + 1)) {
            return std::nullopt;
        }
        return value;
    } catch (const Json::exception&) {
        // A syntax error, or a number too large for a double.
        return std::nullopt;
    }
}

// Whether a strict reader takes the file and its document in without any help: only then may
// the load keep no copy.
bool strictlyReadable(const QByteArray& file) {
    const std::optional<Json> outer = strictlyParsed(file.toStdString());
    if (!outer || !outer->is_object()) {
        return false;
    }
    const auto value = outer->find(AppState::kDocumentKey);
    if (value == outer->end() || value->is_null() || !value->is_string()) {
        return true;
    }
    const std::optional<Json> document = strictlyParsed(value->get<std::string>());
    return document && document->is_object();
}

void loadOnce(const QString& folder) {
    FilePreferencesStore store(folder);
    mirelo::core::StandbyTokenStore tokens;
    const mirelo::test::FakeClock clock(mirelo::test::FakeClock::microsAt(2025, 10, 27, 9, 30));
    AppState state({.preferences = store,
                    .tokens = tokens,
                    .clock = clock,
                    .clinic = nullptr,
                    .defaultClinicBaseUrl = QStringLiteral("https://clinic.fuzz.example")});
    try {
        mirelo::test::runTask(state.load());
    } catch (...) {
        fail("load() ended with an exception");
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Sunday 26 October 2025 had 25 hours in Lisbon: the day before the fixed clock.
    setenv("TZ", "Europe/Lisbon", 1);
    tzset();
    static QCoreApplication app(*argc, *argv);
    qInstallMessageHandler(quiet);
    dataRoot = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/mirelo-fuzz-XXXXXX"));
    if (!dataRoot->isValid()) {
        fail("no temporary folder");
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QByteArray rest(reinterpret_cast<const char*>(data) + 1,
                          static_cast<qsizetype>(size - 1));
    const QByteArray file = data[0] == 'D' ? wrappedDocument(rest) : rest;

    const QString folder = dataRoot->path();
    QDir dir(folder);
    emptyFolder(dir);
    const QString path = dir.filePath(QString::fromLatin1(FilePreferencesStore::kFileName));
    {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size()) {
            fail("cannot write the input file");
        }
    }

    loadOnce(folder);

    const QStringList copies = copiesIn(dir);
    if (copies.size() > 1) {
        fail("more than one copy for one load");
    }
    if (copies.size() == 1 && contentsOf(dir.filePath(copies.front())) != file) {
        fail("the unreadable copy is not the file as it was");
    }
    if (copies.isEmpty() && !strictlyReadable(file)) {
        fail("an unreadable file was replaced without a copy");
    }

    const QByteArray saved = contentsOf(path);
    const std::optional<Json> outer = strictlyParsed(saved.toStdString());
    const Json* document =
        outer ? mirelo::core::findPresent(*outer, AppState::kDocumentKey) : nullptr;
    if (document == nullptr || !document->is_string()) {
        fail("the saved file does not hold a readable document");
    }
    const std::optional<Json> readBack = strictlyParsed(document->get<std::string>());
    if (!readBack || !readBack->is_object()) {
        fail("the saved file does not hold a readable document");
    }

    // What was saved reads back in full and saves back the same.
    loadOnce(folder);
    if (copiesIn(dir) != copies) {
        fail("the saved file was not readable in full");
    }
    if (contentsOf(path) != saved) {
        fail("the saved file changed when loaded again");
    }
    return 0;
}
