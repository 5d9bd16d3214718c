/*
 * Switches starting at login on or off by writing or removing one entry: a value under the user's
 * Run key on Windows, a desktop file elsewhere. The system's entry is the only record of the
 * setting, so isOn and isCurrent read it afresh at each call. The same helpers produce the command
 * for writing and for comparing, which lets isCurrent detect an entry that starts something else.
 */
#include "ui/reminders/autostart_entry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "core/atomic_file.h"

namespace mirelo::ui {
namespace {

#ifdef Q_OS_WIN
constexpr const char* kRunKey =
    R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Run)";
// The name under which the entry is written, found and removed. With another name here, an entry
// written earlier would no longer be found.
constexpr const char* kRunValue = "Mirelo";

// Quotes each part so that spaces do not split it, and converts the separators of the program path
// only: C:/My Apps/mirelo.exe with --tray becomes "C:\My Apps\mirelo.exe" "--tray".
QString windowsCommandLine(const QString& program, const QStringList& arguments) {
    QStringList parts = {QDir::toNativeSeparators(program)};
    parts.append(arguments);
    for (QString& part : parts) {
        part = QLatin1Char('"') + part + QLatin1Char('"');
    }
    return parts.join(QLatin1Char(' '));
}
#endif

// One argument inside double quotes, with the characters the Exec key reserves escaped.
QString quotedExecArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            quoted += QLatin1Char('\\');
        }
        quoted += c;
    }
    // A single percent sign starts a field code in an Exec key, so a literal one is doubled.
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The escapes of a desktop entry's string values, applied before the Exec key is split.
QString escapedStringValue(const QString& text) {
    QString escaped;
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '\\':
                escaped += QStringLiteral("\\\\");
                break;
            case '\n':
                escaped += QStringLiteral("\\n");
                break;
            case '\t':
                escaped += QStringLiteral("\\t");
                break;
            case '\r':
                escaped += QStringLiteral("\\r");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace

AutostartEntry::AutostartEntry(QString program, QStringList arguments, QString iconName)
    : program_(std::move(program)),
      arguments_(std::move(arguments)),
      iconName_(std::move(iconName)) {}

QString AutostartEntry::desktopEntryPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("autostart/mirelo.desktop"));
}

QString AutostartEntry::desktopExecLine(const QString& program, const QStringList& arguments) {
    QStringList parts = {quotedExecArgument(program)};
    for (const QString& argument : arguments) {
        parts.append(quotedExecArgument(argument));
    }
    // The second layer of escaping comes after the quoting, because a reader undoes them in the
    // reverse order. An argument a$b is first quoted as "a\$b" and then stored as "a\\$b".
    return escapedStringValue(parts.join(QLatin1Char(' ')));
}

bool AutostartEntry::isOn() const {
#ifdef Q_OS_WIN
    return QSettings(QString::fromLatin1(kRunKey), QSettings::NativeFormat)
        .contains(QString::fromLatin1(kRunValue));
#else
    // Existence alone counts here; what the file would start is checked by isCurrent.
    return QFileInfo::exists(desktopEntryPath());
#endif
}

QString AutostartEntry::entryText() const {
    QString entry = QStringLiteral(
                        "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=Mirelo\n"
                        "Comment=Mirelo by Orvane\n"
                        "Exec=%1\n")
                        .arg(desktopExecLine(program_, arguments_));
    // The icon gets a template of its own: a second arg() chained to the one above would also
    // search the inserted command for place markers.
    if (!iconName_.isEmpty()) {
        entry += QStringLiteral("Icon=%1\n").arg(escapedStringValue(iconName_));
    }
    entry += QStringLiteral(
        "Terminal=false\n"
        "X-GNOME-Autostart-enabled=true\n");
    return entry;
}

bool AutostartEntry::isCurrent() const {
#ifdef Q_OS_WIN
    // A missing value reads as an empty string, which cannot match, since the command line
    // contains at least the program's quotes.
    return QSettings(QString::fromLatin1(kRunKey), QSettings::NativeFormat)
               .value(QString::fromLatin1(kRunValue))
               .toString() == windowsCommandLine(program_, arguments_);
#else
    QFile file(desktopEntryPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Compares every byte, so a changed icon name or an edit by another program also makes the
    // entry count as outdated.
    return file.readAll() == entryText().toUtf8();
#endif
}

void AutostartEntry::setOn(bool on) const {
#ifdef Q_OS_WIN
    QSettings run(QString::fromLatin1(kRunKey), QSettings::NativeFormat);
    if (on) {
        run.setValue(QString::fromLatin1(kRunValue), windowsCommandLine(program_, arguments_));
    } else {
        run.remove(QString::fromLatin1(kRunValue));
    }
    // QSettings may delay its writes; syncing first lets the status report whether this change
    // succeeded.
    run.sync();
    if (run.status() != QSettings::NoError) {
        throw std::runtime_error("the Run entry could not be changed");
    }
#else
    const QString path = desktopEntryPath();
    if (!on) {
        // Switching off an entry that does not exist succeeds without doing anything.
        if (QFileInfo::exists(path) && !QFile::remove(path)) {
            throw std::runtime_error("the autostart entry could not be removed");
        }
        return;
    }
    core::writeFileAtomically(QFileInfo(path).absolutePath(), path, entryText().toUtf8());
#endif
}

}  // namespace mirelo::ui
