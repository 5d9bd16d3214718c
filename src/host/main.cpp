/*
 * Starts the program: it reads the command line, answers help, version and refused input at once,
 * and runs exports, backups and restores without a window. Otherwise it builds the QApplication,
 * claims the data folder and either leaves the work to the copy that holds it or starts a
 * HostSession and enters the event loop. Console, application names and arguments come first
 * because the later steps rely on them. Until the QApplication stands, Qt's messages are held in
 * two globals that the message handler and stopHoldingMessages() share.
 */
#include <QApplication>
#include <QStandardPaths>
#include <cstdio>
#include <cstdlib>

#include "host/app_factories.h"
#include "host/folder_instance.h"
#include "host/host_command_line.h"
#include "host/host_session.h"
#include "host/host_version.h"
#include "host/platform.h"
#include "host/termination_requests.h"
#include "ui/app/app_entry.h"

namespace {

using namespace mirelo;

// The flush matters before std::_Exit(), which need not write out buffered text.
void printLine(FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void reportProblem(const QString& problem) {
    printLine(stderr, QStringLiteral("%1: %2\n").arg(QLatin1String(host::kProgramName), problem));
}

// Messages held while the application starts: when it cannot open a window at all (no display,
// no platform plug-in) Qt warns, then ends the program; that becomes exit code 1 and one line
// saying why, the first warning being the plainest reason. Once started, messages go out as usual.
QStringList heldMessages;
// True from the start, so the QApplication constructor's warnings are caught; only
// stopHoldingMessages() clears it.
bool holdingMessages = true;

void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Qt aborts the process when a handler returns from a fatal message, so the program has to end
    // here to choose its own exit code.
    if (type == QtFatalMsg) {
        const QString reason = heldMessages.isEmpty() ? message.section(QLatin1Char('\n'), 0, 0)
                                                      : heldMessages.first();
        reportProblem(QStringLiteral("the window could not be made: %1").arg(reason));
        std::_Exit(1);
    }
    if (holdingMessages) {
        // Keeps the first line only: "no display\ndetails" is held as "no display".
        heldMessages.append(message.section(QLatin1Char('\n'), 0, 0));
        return;
    }
    printLine(stderr, qFormatLogMessage(type, context, message) + QLatin1Char('\n'));
}

void stopHoldingMessages() {
    // Cleared first, so a message that arrives during the printing below goes straight out and is
    // not added to the list being walked.
    holdingMessages = false;
    for (const QString& message : std::as_const(heldMessages)) {
        printLine(stderr, message + QLatin1Char('\n'));
    }
    heldMessages.clear();
}

// The display name "Mirelo by Orvane" lives in the Windows version resource: set in Qt, it would
// be appended to the window's caption, which must read "mirelo_apk" alone.
void setApplicationMetadata() {
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QString::fromLatin1(host::kAppName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(host::kVersion));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(host::kAppId));
}

QStringList toQStringList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) {
        list.append(QString::fromStdString(text));
    }
    return list;
}

// Ties the host to the ui functions that build its parts; HostSession is handed them and does not
// name them itself.
host::AppFactories appFactories() {
    return host::AppFactories{
        .preferences = ui::createPreferencesStore,
        .secureTokens = ui::createSecureTokenStore,
        .printShare = ui::createPrintShareService,
        .root = ui::createAppRoot,
        .finishBeforeQuit = ui::finishBeforeQuit,
    };
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before anything is printed, so that help and problems have a console to reach.
    host::platform::attachConsole();
    // Declared before the application and the session, so the apartment is left only after both
    // are gone.
    const host::platform::ComApartment comApartment;
    // Needed this early because the data location shown in the help text is built from the
    // organisation and application names.
    setApplicationMetadata();

    const QStringList arguments =
        toQStringList(host::platform::commandLineArgumentsUtf8(argc, argv));
    const host::HostCommandLine commandLine = host::HostCommandLine::parse(arguments);
    switch (commandLine.action) {
        case host::HostCommandLine::Action::ShowHelp:
            printLine(
                stdout,
                host::helpText(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
            return 0;
        case host::HostCommandLine::Action::ShowVersion:
            printLine(stdout, host::versionText());
            return 0;
        case host::HostCommandLine::Action::Refuse:
            reportProblem(commandLine.problem);
            return 1;
        case host::HostCommandLine::Action::Run:
            break;
    }

    // Tested before backup and restore, so it wins when several are given. A QCoreApplication
    // needs no display, so these commands also run where no window can open.
    if (commandLine.appArguments.contains(QStringLiteral("--export-pdf"))) {
        const QCoreApplication application(argc, argv);
        return ui::runHeadlessExport(commandLine.appArguments);
    }

    if (commandLine.appArguments.contains(QStringLiteral("--backup")) ||
        commandLine.appArguments.contains(QStringLiteral("--restore"))) {
        const QCoreApplication application(argc, argv);
        host::FolderInstance folder(ui::dataFolderFor(commandLine.appArguments));
        // The folder object lives until the command has returned, so the hold spans the whole
        // backup or restore.
        if (!folder.holdWithoutWindow()) {
            reportProblem(QStringLiteral(
                "Mirelo is open on this data folder: close it, then run the command again"));
            return 1;
        }
        return ui::runBackupCommand(commandLine.appArguments);
    }

    // Must be in place before the QApplication is constructed, the step that fails when there is
    // no display.
    qInstallMessageHandler(handleQtMessage);
    QApplication application(argc, argv);
    // The constructor has returned, so the held warnings did not stop the start and are printed
    // now.
    stopHoldingMessages();

    host::FolderInstance instance(ui::dataFolderFor(commandLine.appArguments));
    switch (instance.claim()) {
        // Exit code 0: for the user the start succeeded, in the copy already running.
        case host::FolderInstance::Claim::handedOver:
            return 0;
        case host::FolderInstance::Claim::unanswered:
            reportProblem(QStringLiteral(
                "another copy of the program holds this data folder and does not answer"));
            return 1;
        // Both outcomes go on to open a window.
        case host::FolderInstance::Claim::first:
        case host::FolderInstance::Claim::unguarded:
            break;
    }

    // Declared after the application and the instance, so it is destroyed before either. It
    // reports its own problems through reportProblem, hence the bare exit code below.
    host::HostSession session(appFactories(), reportProblem);
    if (!session.start(commandLine.appArguments)) {
        return 1;
    }
    // Connected only once the session has started; both handlers run from the event loop entered
    // below.
    QObject::connect(&instance, &host::FolderInstance::openRequested, &application,
                     [&session] { session.bringToFront(); });
    const host::TerminationRequests termination;
    QObject::connect(&termination, &host::TerminationRequests::requested, &application,
                     [&session] { session.quit(); });
    return QApplication::exec();
}
