/*
 * Picks the host's own options out of the arguments and builds the help and version texts. parse()
 * walks the arguments once, notes what it finds and settles the action at the end, while the app
 * gets the whole list untouched. Nothing is printed here: the texts are returned to the caller.
 */
#include "host/host_command_line.h"

#include "host/host_version.h"

namespace mirelo::host {

namespace {

const QString kHelpOption = QStringLiteral("--help");
const QString kVersionOption = QStringLiteral("--version");
const QString kDataDirOption = QStringLiteral("--data-dir");

}  // namespace

HostCommandLine HostCommandLine::parse(const QStringList& arguments) {
    HostCommandLine result;
    result.appArguments = arguments;
    // Kept as flags until the loop ends, so the order of the options does not matter: help wins
    // over version, and either wins over a refusal.
    bool help = false;
    bool version = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == kHelpOption) {
            help = true;
        } else if (argument == kVersionOption) {
            version = true;
        } else if (argument == kDataDirOption) {
            // The next argument is the folder, whatever it looks like.
            if (i + 1 >= arguments.size() || arguments.at(i + 1).isEmpty()) {
                // Reached when --data-dir comes last or an empty argument follows it. The loop
                // goes on, so a later --help can still replace the refusal; the problem text then
                // stays set and counts only with Refuse.
                result.action = Action::Refuse;
                result.problem = QStringLiteral("--data-dir needs a folder: --data-dir DIR");
            }
            // Steps over the folder, so "--data-dir --help" names a folder called "--help" and
            // shows no help. After a --data-dir in last place this only moves past the end, and
            // the loop stops.
            ++i;
        }
    }
    if (help) {
        result.action = Action::ShowHelp;
    } else if (version) {
        result.action = Action::ShowVersion;
    }
    return result;
}

QString helpText(const QString& defaultDataDir) {
    // Both values go into one arg() call, which fills them in a single pass: a "%1" inside the
    // folder's path stays as it is.
    return QStringLiteral(
               "Usage: %1 [--data-dir DIR] [--export-pdf FILE] [--backup FILE]\n"
               "       [--restore FILE] [--help] [--version]\n"
               "\n"
               "Mirelo by Orvane: a calm daily routine and wellbeing support.\n"
               "\n"
               "Options:\n"
               "  --data-dir DIR     keep the app's data (preferences.json) in DIR; without it,\n"
               "                     in $MIRELO_DATA_DIR when set, else in\n"
               "                     %2\n"
               "  --export-pdf FILE  write the progress report of the saved data to FILE and\n"
               "                     exit, without a window\n"
               "  --backup FILE      write a backup of the saved data to FILE and exit\n"
               "  --restore FILE     replace the saved data with the backup in FILE (the data\n"
               "                     it replaces is kept as a copy first) and exit\n"
               "  --help             show this help and exit\n"
               "  --version          show the version and exit\n"
               "\n"
               "Other arguments are handed to the app unchanged.\n")
        .arg(QString::fromLatin1(kProgramName), defaultDataDir);
}

QString versionText() {
    return QStringLiteral("%1 %2\n").arg(QString::fromLatin1(kProgramName),
                                         QString::fromLatin1(kVersion));
}

}  // namespace mirelo::host
