/*
 * Runs a separate cupsd from a folder of its own, so tests can print to real queues without
 * touching the system's. start() has to come first: it writes the configuration, launches the
 * daemon and points this process's CUPS calls at the daemon's socket. Jobs for the accepting queue
 * end up in outputFile(), and pagesPrinted() takes its figures from the daemon's page log; both
 * are meant to be read after waitUntilIdle() has returned true. The destructor stops the daemon.
 */
#include "private_cups_server.h"

#include <cups/cups.h>
#include <sys/stat.h>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace mirelo::print::test {
namespace {

// Applied twice in start(), once to launching the process and once to its first answer, so a
// failing start can take about twice this long.
constexpr int kStartMs = 5000;

// Replaces what the file held; an empty text leaves an empty file. A file that cannot be opened is
// skipped without a report.
void writeFile(const QString& path, const QString& text) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        file.write(text.toUtf8());
    }
}

// A printer that takes PDF and hands it on as PDF, as PDF printers and "print to PDF" queues do.
constexpr char kPdfPrinterDescription[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "MIRELOPDF.PPD"
*Manufacturer: "Mirelo"
*Product: "(Mirelo test PDF printer)"
*ModelName: "Mirelo test PDF printer"
*ShortNickName: "Mirelo test PDF printer"
*NickName: "Mirelo test PDF printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsVersion: 2.4
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*ImageableArea Letter/US Letter: "0 0 612 792"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

QString printerEntry(const QString& name, const QString& device, bool accepting) {
    return QStringLiteral(
               "<Printer %1>\nDeviceURI file://%2\nState Idle\nAccepting %3\n"
               "Shared No\n</Printer>\n")
        .arg(name, device, accepting ? QStringLiteral("Yes") : QStringLiteral("No"));
}

}  // namespace

PrivateCupsServer::PrivateCupsServer() = default;

PrivateCupsServer::~PrivateCupsServer() {
    // Asks the daemon to end and forces it after 3 seconds. Waiting here matters because the
    // members, the folder among them, are destroyed right after this body.
    if (daemon_.state() != QProcess::NotRunning) {
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) {
            daemon_.kill();
            daemon_.waitForFinished(1000);
        }
    }
}

QString PrivateCupsServer::outputFile() const {
    return folder_.filePath(QStringLiteral("printed.pdf"));
}

// Writes all that the daemon reads at its start, so it must run before the process is launched.
void PrivateCupsServer::writeConfiguration() const {
    const QDir root(folder_.path());
    for (const char* sub : {"ppd", "spool", "cache", "state", "log", "tmp"}) {
        root.mkpath(QLatin1String(sub));
    }
    // As the system's temporary folder: the filters may run as another user.
    ::chmod(QFile::encodeName(root.filePath(QStringLiteral("tmp"))).constData(), 01777);
    // Listens on a socket file in the folder and on no network port, so it cannot clash with a
    // cupsd already running. With abort-job a failed job is dropped and not retried, which lets
    // the queue fall idle.
    writeFile(root.filePath(QStringLiteral("cupsd.conf")),
              QStringLiteral("Listen %1\nLogLevel warn\nBrowsing No\nDefaultAuthType None\n"
                             "ErrorPolicy abort-job\n<Location />\nOrder allow,deny\nAllow all\n"
                             "</Location>\n")
                  .arg(root.filePath(QStringLiteral("cups.sock"))));
    // A single arg() call fills in each %1. FileDevice has to be on, or the service would refuse
    // the file: addresses of both queues.
    QString files = QStringLiteral(
                        "ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\n"
                        "StateDir %1/state\nTempDir %1/tmp\n"
                        "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                        "PageLog %1/log/page_log\nFileDevice Yes\n")
                        .arg(folder_.path());
    writeFile(root.filePath(QStringLiteral("cups-files.conf")), files);
    // The two queues differ in name, target and whether they accept jobs; the refusing one exists
    // to test the error path.
    writeFile(root.filePath(QStringLiteral("printers.conf")),
              printerEntry(queue(), outputFile(), true) +
                  printerEntry(refusingQueue(), root.filePath(QStringLiteral("never.pdf")), false));
    // CUPS looks for a queue's description under the queue's own name, so the same text is written
    // once for each.
    for (const QString& name : {queue(), refusingQueue()}) {
        writeFile(root.filePath(QStringLiteral("ppd/%1.ppd").arg(name)),
                  QString::fromLatin1(kPdfPrinterDescription));
    }
    // The service writes into a file: device only when the file is already there.
    writeFile(outputFile(), QString());
    // The service runs its filters as another user where it starts as the administrator.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther);
}

// Returns true once the test queue can be looked up. On false, `why` holds a text fit for a skip
// message.
bool PrivateCupsServer::start(QString& why) {
    QString program = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
    // The usual search path of an ordinary user often lacks the sbin folders where cupsd is
    // installed, so these are tried next.
    if (program.isEmpty()) {
        program = QStandardPaths::findExecutable(
            QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }
    if (program.isEmpty() || !folder_.isValid()) {
        why = QStringLiteral("cupsd is not installed");
        return false;
    }
    writeConfiguration();
    const QString socket = QDir(folder_.path()).filePath(QStringLiteral("cups.sock"));
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // -f keeps cupsd in the foreground. Otherwise it would detach, and daemon_ would follow a
    // process that has already ended and could not stop the real one.
    daemon_.start(
        program, {QStringLiteral("-f"), QStringLiteral("-c"),
                  QDir(folder_.path()).filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                  QDir(folder_.path()).filePath(QStringLiteral("cups-files.conf"))});
    // Tells only that the process was launched; whether it answers yet is found out by the loop
    // below.
    if (!daemon_.waitForStarted(kStartMs)) {
        why = QStringLiteral("cupsd did not start: ") + daemon_.errorString();
        return false;
    }
    // The variable reaches child processes and CUPS code that reads its settings later; the call
    // below changes the setting for the current thread at once.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    cupsSetServer(socket.toLocal8Bit().constData());
    const QDeadlineTimer deadline(kStartMs);
    while (!deadline.hasExpired()) {
        // A daemon that has ended will not answer any more, so the rest of the time is not waited
        // out.
        if (daemon_.state() == QProcess::NotRunning) {
            break;
        }
        // Finding a named queue proves more than an open socket: the daemon answers and has loaded
        // its printers.
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, "mirelo-test", nullptr);
        if (dest != nullptr) {
            cupsFreeDests(1, dest);
            return true;
        }
        QThread::msleep(50);
    }
    why = QStringLiteral("cupsd did not answer: ") + QString::fromUtf8(cupsLastErrorString());
    QFile log(QDir(folder_.path()).filePath(QStringLiteral("log/error_log")));
    if (log.open(QIODevice::ReadOnly)) {
        // Adds the last 600 bytes of the daemon's log, where the cause of a failed start is most
        // likely to be.
        why += QLatin1Char('\n') + QString::fromUtf8(log.readAll().right(600));
    }
    return false;
}

// Polls about every 50 ms until no job is active, and gives false when the time runs out. With 0
// milliseconds it returns false without asking.
bool PrivateCupsServer::waitUntilIdle(int milliseconds) const {
    const QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        cups_job_t* jobs = nullptr;
        // Asks for active jobs of all users on all queues. A failed query gives -1, which is not
        // 0, so it counts as still busy and is tried again.
        const int open = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(open, jobs);
        if (open == 0) {
            return true;
        }
        QThread::msleep(50);
    }
    return false;
}

// Adds up all jobs logged since the daemon started, not just the latest. Without a log the answer
// is 0.
int PrivateCupsServer::pagesPrinted() const {
    QFile log(QDir(folder_.path()).filePath(QStringLiteral("log/page_log")));
    if (!log.open(QIODevice::ReadOnly)) {
        return 0;
    }
    // Picks the number after the word total: a line containing " total 4 " adds 4. Lines without
    // that pattern, such as the empty piece after the last line break, add nothing.
    static const QRegularExpression total(QStringLiteral(" total (\\d+) "));
    int pages = 0;
    for (const QByteArray& line : log.readAll().split('\n')) {
        if (const auto match = total.match(QString::fromUtf8(line)); match.hasMatch()) {
            pages += match.captured(1).toInt();
        }
    }
    return pages;
}

}  // namespace mirelo::print::test
