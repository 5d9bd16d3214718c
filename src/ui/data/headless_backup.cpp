/*
 * Carries out a backup or a restore from the command line without any window. runHeadlessBackup
 * picks the direction, the file and the data folder from the arguments, then calls writeBackup or
 * restoreBackup. Both build a short-lived AppState over the folder and drive its asynchronous
 * calls with runToEnd, as nothing else is running here. Failures travel as exceptions up to
 * runHeadlessBackup, which turns them into one printed line and the exit code.
 */
#include "ui/data/headless_backup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <stdexcept>

#include "core/app_state.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/date_keys.h"
#include "core/file_preferences_store.h"
#include "core/reminder_settings_file.h"
#include "core/run_to_end.h"
#include "core/state_backup.h"
#include "core/state_copies.h"
#include "mirelo/build_config.h"

namespace mirelo::ui {
namespace {

const QString kBackupOption = QStringLiteral("--backup");
const QString kRestoreOption = QStringLiteral("--restore");

// The argument that follows `option`. The option must be among the arguments: indexOf() gives -1
// for a missing one, and -1 + 1 would pick the first argument. Nothing after the option gives an
// empty string, and "--backup --restore" gives another option; both are refused, so a file name
// cannot begin with "--".
QString fileAfter(const QStringList& arguments, const QString& option) {
    QString value = arguments.value(arguments.indexOf(option) + 1);
    if (value.isEmpty() || value.startsWith(QLatin1String("--"))) {
        throw std::runtime_error(
            (option + QStringLiteral(" needs a file: ") + option + QStringLiteral(" FILE"))
                .toStdString());
    }
    return value;
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

void writeBackup(const QString& dataDir, const QString& target, core::TokenStore& tokens) {
    core::FilePreferencesStore preferences(dataDir);
    // Checked before loading, so that a mistyped folder ends in an error and not in a backup of an
    // empty state.
    if (!QFileInfo::exists(preferences.filePath())) {
        throw std::runtime_error(
            QStringLiteral("no saved Mirelo data in %1").arg(native(dataDir)).toStdString());
    }
    // Like the preferences, declared before the state that is given it, and so destroyed after it.
    const core::SystemClock clock;
    core::AppState state(
        {.preferences = preferences,
         .tokens = tokens,
         .clock = clock,
         .defaultClinicBaseUrl = QString::fromUtf8(config::kDefaultClinicBaseUrl)});
    // Read-only, so that a damaged file is refused rather than backed up as defaults.
    core::runToEnd(state.load(core::LoadMode::ReadOnly));
    const core::ReminderSettings reminders = core::ReminderSettingsFile(dataDir).load().settings;
    const core::StateBackup backup{.documentText = state.documentText(),
                                   .reminders = reminders.toJsonBytes(),
                                   .appVersion = QCoreApplication::applicationVersion(),
                                   .createdAt = core::localTimestamp(clock.nowMicros())};
    // The folder comes from the absolute path, so a bare "b.json" is written in the current
    // directory.
    core::writeFileAtomically(QFileInfo(target).absolutePath(), target, backup.toBytes());
}

void restoreBackup(const QString& dataDir, const QString& source, core::TokenStore& tokens) {
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("cannot read %1: %2")
                                     .arg(native(source), file.errorString())
                                     .toStdString());
    }
    // The backup is parsed before the data folder is opened, so a file refused here leaves the
    // folder untouched.
    const core::StateBackup backup = core::StateBackup::fromBytes(file.readAll());
    core::FilePreferencesStore preferences(dataDir);
    // Given to the state below so that the data being replaced can be kept as a copy first.
    core::StateCopies copies(dataDir);
    const core::SystemClock clock;
    core::AppState state({.preferences = preferences,
                          .tokens = tokens,
                          .clock = clock,
                          .defaultClinicBaseUrl = QString::fromUtf8(config::kDefaultClinicBaseUrl),
                          .copies = &copies});
    core::runToEnd(state.load());
    // Replacing data that could not be read, or that cannot be saved, is refused before anything
    // is restored.
    if (state.storageHealth() != core::StorageHealth::Ok) {
        throw std::runtime_error(
            "the data folder's data cannot be read or written, so it is "
            "left as it is");
    }
    // The document goes first: if it is refused, the exception leaves before the reminder settings
    // are written.
    core::runToEnd(state.restoreBackupDocument(backup.documentText));
    // Reminder settings that do not parse are skipped, and the folder keeps its own.
    if (const auto settings = core::ReminderSettings::fromJsonBytes(backup.reminders)) {
        const core::ReminderSettingsFile remindersFile(dataDir);
        core::ReminderSettings restored = *settings;
        // Starting with the computer is an entry of this computer's, not part of the data.
        restored.startWithComputer = remindersFile.load().settings.startWithComputer;
        remindersFile.save(restored);
    }
}

void printFailure(const char* what, const QString& reason) {
    QString line = QStringLiteral("mirelo: the %1 failed: %2").arg(QLatin1String(what), reason);
    // A reason may span several lines; the output has to stay a single one.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

// Returns 0 when the work is done and 1 after any handled failure.
int runHeadlessBackup(const QStringList& arguments, core::TokenStore& tokens) {
    const bool restoring = arguments.contains(kRestoreOption);
    const char* what = restoring ? "restore" : "backup";
    try {
        if (restoring && arguments.contains(kBackupOption)) {
            throw std::runtime_error("--backup and --restore cannot be given together");
        }
        const QString file = fileAfter(arguments, restoring ? kRestoreOption : kBackupOption);
        const QString dataDir = core::FilePreferencesStore::resolveDataDir(arguments);
        if (restoring) {
            restoreBackup(dataDir, file, tokens);
        } else {
            writeBackup(dataDir, file, tokens);
        }
        return 0;
    } catch (const core::AppActionException& refusal) {
        // These exceptions carry a message key, not a text. It is looked up in English whatever
        // language the data is set to, which also works when the data cannot be read.
        printFailure(what, core::CopyText(QStringLiteral("en")).t(refusal.messageKey()));
    } catch (const core::BackupRefused& refusal) {
        printFailure(what, core::CopyText(QStringLiteral("en")).t(refusal.messageKey()));
    } catch (const std::exception& error) {
        printFailure(what, QString::fromUtf8(error.what()));
    }
    return 1;
}

}  // namespace mirelo::ui
