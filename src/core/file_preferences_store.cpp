#include "core/file_preferences_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/atomic_file.h"
#include "core/clean_json_read.h"
#include "core/document_limits.h"
#include "core/file_holds_exactly.h"
#include "core/json_support.h"
#include "core/json_text_repair.h"

namespace mirelo::core {
namespace {

bool userOnly(const QString& path) {
    constexpr auto kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                             QFileDevice::ExeGroup | QFileDevice::ReadOther |
                             QFileDevice::WriteOther | QFileDevice::ExeOther;
    return !(QFile::permissions(path) & kOthers);
}

std::runtime_error storageError(const QString& message) {
    return std::runtime_error(message.toStdString());
}

// The file's object, read as leniently as its text allows; `mended` tells whether characters
// or numbers had to be replaced. Not an object (discarded) when the file is not JSON.
Json parseFileObject(const QByteArray& bytes, bool& mended) {
    if (std::optional<Json> clean =
            parseWhenClean(std::string_view(bytes.constData(), bytes.size()))) {
        mended = false;
        return std::move(*clean);
    }
    std::string text = bytes.toStdString();
    mended = mendUtf8(text);
    mended = mendLoneSurrogateEscapes(text) || mended;
    try {
        return parseMendingNumbers(text, mended);
    } catch (const Json::exception&) {
        return Json(Json::value_t::discarded);
    }
}

// What the file's object holds under `key`, as the store hands it up.
std::optional<StoredText> textUnder(const Json& stored, const std::string& key, bool intact) {
    const Json* value = findPresent(stored, key.c_str());
    if (value == nullptr) {
        // In a damaged file the key itself may be what was damaged: the next write must not
        // replace the only copy of what it held.
        return intact ? std::nullopt
                      : std::optional(StoredText{.text = QString(), .intact = false});
    }
    if (value->is_string()) {
        return StoredText{.text = textOf(*value), .intact = intact};
    }
    if (nestedDeeperThan(*value, kMaxJsonDepth)) {
        return StoredText{.text = QString(), .intact = false};
    }
    // A value edited into another JSON type is handed up as its text rather than taken for
    // missing, which would let the next write replace it unseen.
    return StoredText{.text = QString::fromStdString(value->dump()), .intact = intact};
}

}  // namespace

FilePreferencesStore::FilePreferencesStore(QString dataDir) : dataDir_(std::move(dataDir)) {}

QString FilePreferencesStore::filePath() const {
    return QDir(dataDir_).filePath(QString::fromLatin1(kFileName));
}

QString FilePreferencesStore::resolveDataDir(const QStringList& arguments) {
    const qsizetype flag = arguments.indexOf(QStringLiteral("--data-dir"));
    if (flag >= 0 && flag + 1 < arguments.size() && !arguments.at(flag + 1).isEmpty()) {
        return arguments.at(flag + 1);
    }
    QString fromEnvironment = qEnvironmentVariable("MIRELO_DATA_DIR");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

std::optional<QByteArray> FilePreferencesStore::readFileBytes() const {
    QFile file(filePath());
    if (!file.exists()) {
        return std::nullopt;
    }
    // Checked before a byte is read: reading and parsing such a file would take far more memory
    // than the app may use.
    if (file.size() > DocumentLimits::kMaxStoredBytes) {
        throw DocumentTooLargeError("the saved file is larger than " +
                                    std::to_string(DocumentLimits::kMaxStoredBytes) + " bytes");
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw storageError(
            QStringLiteral("Cannot read %1: %2").arg(filePath(), file.errorString()));
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        throw storageError(
            QStringLiteral("Cannot read %1: %2").arg(filePath(), file.errorString()));
    }
    return bytes;
}

QCoro::Task<std::optional<StoredText>> FilePreferencesStore::read(QString key) {
    known_.reset();
    lastReadBytes_ = readFileBytes();
    if (!lastReadBytes_) {
        co_return std::nullopt;
    }
    bool mended = false;
    Json stored = parseFileObject(*lastReadBytes_, mended);
    if (!stored.is_object()) {
        // Never hand up the file's own text: the loader would take the wrapper for the document.
        co_return StoredText{.text = QString(), .intact = false};
    }
    // Parts too deep to write back safely are dropped by the next write: set aside first.
    const bool intact = !mended && !nestedDeeperThan(stored, kMaxJsonDepth + 1);
    std::optional<StoredText> text = textUnder(stored, key.toStdString(), intact);
    // The save that follows a read at start-up then starts from this object, not a second parse.
    known_ = KnownFile{.bytes = *lastReadBytes_, .object = std::move(stored)};
    co_return text;
}

FilePreferencesStore::KnownFile FilePreferencesStore::takeFileToReplace() {
    KnownFile file{.bytes = {}, .object = Json::object(), .encoded = {}};
    std::optional<KnownFile> known = std::exchange(known_, std::nullopt);
    // A save after a save compares the file in place. Otherwise the file is read whole; one that
    // exists but cannot be read throws here, and is never replaced unseen.
    if (known && known->bytes.size() <= DocumentLimits::kMaxStoredBytes &&
        fileHoldsExactly(filePath(), known->bytes)) {
        file = std::move(*known);
    } else if (const std::optional<QByteArray> existing = readFileBytes()) {
        // Another program may have written keys of its own since: they are kept.
        bool mended = false;
        Json parsed = parseFileObject(*existing, mended);
        if (parsed.is_object()) {
            file.object = std::move(parsed);
        }
        file.bytes = *existing;
    }
    // Other keys are kept as they were, unless they are too deep to be written safely.
    for (auto it = file.object.begin(); it != file.object.end();) {
        it = nestedDeeperThan(*it, kMaxJsonDepth) ? file.object.erase(it) : std::next(it);
    }
    return file;
}

void FilePreferencesStore::writeKnownFile(KnownFile file) {
    const QByteArray before = std::exchange(file.bytes, {});
    if (file.encoded.empty()) {
        file.bytes = QByteArray::fromStdString(file.object.dump());
    } else {
        // As the object's own dump would write it, with the encoded values put in as they are.
        qsizetype size = 2;
        for (const auto& [key, value] : file.encoded) {
            size += static_cast<qsizetype>(key.size()) + value.size() + 8;
        }
        file.bytes.clear();
        file.bytes.reserve(size + 64);
        file.bytes.append('{');
        bool first = true;
        for (auto it = file.object.begin(); it != file.object.end(); ++it) {
            if (!first) {
                file.bytes.append(',');
            }
            first = false;
            file.bytes.append(Json(it.key()).dump());
            file.bytes.append(':');
            const auto encoded = file.encoded.find(it.key());
            if (encoded != file.encoded.end()) {
                file.bytes.append('"');
                file.bytes.append(encoded->second);
                file.bytes.append('"');
            } else {
                file.bytes.append(it.value().dump());
            }
        }
        file.bytes.append('}');
    }
    // A save that changes nothing (the one after the read at start, most days) leaves the file
    // alone: no write, no wait for the disk. A file others may read is still written over, which
    // closes it.
    if (before.isEmpty() || before != file.bytes || !userOnly(filePath())) {
        writeFileAtomically(dataDir_, filePath(), file.bytes);
    }
    known_ = std::move(file);
}

QCoro::Task<> FilePreferencesStore::write(QString key, QString text) {
    KnownFile file = takeFileToReplace();
    const std::string name = key.toStdString();
    file.encoded.erase(name);
    file.object[name] = text.toStdString();
    writeKnownFile(std::move(file));
    co_return;
}

QCoro::Task<> FilePreferencesStore::writeJsonText(QString key, NestedJsonText value) {
    KnownFile file = takeFileToReplace();
    const std::string name = key.toStdString();
    file.object[name] = nullptr;
    file.encoded[name] = value.bytes();
    writeKnownFile(std::move(file));
    co_return;
}

QCoro::Task<QString> FilePreferencesStore::keepUnreadableCopy(QString key) {
    if (!lastReadBytes_) {
        lastReadBytes_ = readFileBytes();
    }
    QDir dir(dataDir_);
    const QString prefix = QStringLiteral("unreadable-") + key + QLatin1Char('-');
    // Named by the UTC time, so that the names sort in the order the copies were made even when
    // the clocks go back.
    const QString name =
        prefix + QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz'Z'")) +
        QStringLiteral(".txt");
    writeFileAtomically(dataDir_, dir.filePath(name), lastReadBytes_.value_or(QByteArray()));

    QStringList copies = dir.entryList({prefix + QLatin1Char('*')}, QDir::Files, QDir::Name);
    while (copies.size() > kKeptUnreadableCopies) {
        dir.remove(copies.takeFirst());
    }
    co_return dir.filePath(name);
}

}  // namespace mirelo::core
