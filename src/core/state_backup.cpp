/*
 * Packs the state document and the reminder settings into one JSON text with a checksum, and
 * unpacks it again. Writing and reading both build the checksum through checkedText() and
 * checksumOf(), so a change to either function makes existing backups fail the comparison. Reading
 * checks from the outside in: JSON, format name, format version, then contents. A failed check
 * throws BackupRefused, whose reason selects the message key.
 */
#include "core/state_backup.h"

#include <QCryptographicHash>

#include "core/json_support.h"

namespace mirelo::core {
namespace {

QByteArray checksumOf(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex();
}

// The state and the reminders as one text, so that a change to either breaks the checksum.
std::string checkedText(const Json& state, const Json& reminders) {
    // The compact dumps are summed, not the file's own bytes, so indenting the file differently
    // does not break the checksum.
    return state.dump() + "\n" + reminders.dump();
}

}  // namespace

QString BackupRefused::messageKey() const {
    switch (reason_) {
        case Reason::Damaged:
            return QStringLiteral("backupDamaged");
        case Reason::TooNew:
            return QStringLiteral("backupTooNew");
        case Reason::NotABackup:
            break;
    }
    // Reached for NotABackup, and also for a value outside the enum, so a key is returned in
    // either case.
    return QStringLiteral("backupNotABackup");
}

QByteArray StateBackup::toBytes() const {
    const Json state = Json::parse(documentText.toStdString());
    // With exceptions off, parse() gives a discarded value for broken JSON. It becomes null below,
    // so unreadable reminder settings do not stop the state from being backed up, while an
    // unreadable state throws.
    const Json settings =
        reminders.isEmpty() ? Json(nullptr) : Json::parse(reminders.toStdString(), nullptr, false);
    const Json remindersJson = settings.is_discarded() ? Json(nullptr) : settings;
    Json backup = Json::object();
    backup["format"] = kFormat;
    backup["formatVersion"] = kFormatVersion;
    backup["appVersion"] = appVersion.toStdString();
    backup["createdAt"] = createdAt.toStdString();
    backup["checksum"] = checksumOf(checkedText(state, remindersJson)).toStdString();
    backup["state"] = state;
    backup["reminders"] = remindersJson;
    return QByteArray::fromStdString(backup.dump(2)) + '\n';
}

StateBackup StateBackup::fromBytes(const QByteArray& bytes) {
    const Json backup = Json::parse(bytes.toStdString(), nullptr, false);
    // A discarded parse result is no object either, so broken JSON and a bare array both end here.
    // A backup cut off half-way still holds the quoted format name and counts as Damaged.
    if (!backup.is_object()) {
        // A backup is JSON from its first byte: what is not JSON at all is no backup of ours.
        const bool looksLikeOurs = bytes.contains(QByteArrayLiteral("\"mirelo-backup\""));
        throw BackupRefused(
            looksLikeOurs ? BackupRefused::Reason::Damaged : BackupRefused::Reason::NotABackup,
            looksLikeOurs ? "the backup is not whole JSON" : "not a backup");
    }
    const Json* format = findPresent(backup, "format");
    if (format == nullptr || !format->is_string() || format->get<std::string>() != kFormat) {
        throw BackupRefused(BackupRefused::Reason::NotABackup, "not a backup");
    }
    const Json* version = findPresent(backup, "formatVersion");
    if (version == nullptr || !version->is_number_integer()) {
        throw BackupRefused(BackupRefused::Reason::Damaged, "no format version");
    }
    // Checked before the contents, so a newer layout is reported as TooNew and not as Damaged.
    // With kFormatVersion at 1, a file with 1 goes on and one with 2 is refused.
    if (version->get<qint64>() > kFormatVersion) {
        throw BackupRefused(BackupRefused::Reason::TooNew, "made by a newer version");
    }
    const Json* state = findPresent(backup, "state");
    const Json* checksum = findPresent(backup, "checksum");
    // The const operator[] must not be given a missing key, hence contains() first. A missing
    // entry and a null one are then treated alike.
    const Json* reminders = backup.contains("reminders") ? &backup["reminders"] : nullptr;
    const Json remindersJson = reminders != nullptr ? *reminders : Json(nullptr);
    // The order matters: the null checks come first, so the pointers are followed only when the
    // entries were found.
    if (state == nullptr || !state->is_object() || checksum == nullptr || !checksum->is_string() ||
        !(remindersJson.is_null() || remindersJson.is_object()) ||
        checksumOf(checkedText(*state, remindersJson)).toStdString() !=
            checksum->get<std::string>()) {
        throw BackupRefused(BackupRefused::Reason::Damaged, "the backup's contents do not match");
    }
    StateBackup read;
    read.documentText = QString::fromStdString(state->dump());
    read.reminders =
        remindersJson.is_null() ? QByteArray() : QByteArray::fromStdString(remindersJson.dump());
    // The checksum does not cover these two header texts, so a failure to read them has to be
    // turned into Damaged here.
    try {
        read.appVersion = readText(backup, "appVersion");
        read.createdAt = readText(backup, "createdAt");
    } catch (const std::exception&) {
        throw BackupRefused(BackupRefused::Reason::Damaged, "the backup's header is damaged");
    }
    return read;
}

}  // namespace mirelo::core
