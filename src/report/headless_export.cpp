/*
 * Exports the progress report from the command line: checks the arguments, loads the saved state
 * read-only, builds the report, has the writer turn it into PDF bytes and saves them in one step.
 * The helpers signal failure by throwing, and runHeadlessExport() turns whatever reaches it into
 * one line on standard error and the result 1. Qt's own messages are silenced for the whole run.
 */
#include "report/headless_export.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <stdexcept>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/file_preferences_store.h"
#include "core/run_to_end.h"
#include "core/whole_write.h"
#include "mirelo/build_config.h"
#include "report/progress_report_builder.h"
#include "report/progress_report_writer.h"

namespace mirelo::report {
namespace {

const QString kExportOption = QStringLiteral("--export-pdf");
const QString kDataDirOption = QStringLiteral("--data-dir");

// The value after `option`; throws when it is missing or is itself an option.
QString optionValue(const QStringList& arguments, const QString& option, const char* what) {
    // Matches a whole argument only. An absent option gives an empty string rather than an error,
    // so the caller decides whether it is required.
    const qsizetype at = arguments.indexOf(option);
    if (at < 0) {
        return {};
    }
    // value() gives an empty string past the end of the list, so an option in last place counts as
    // missing its value. In "--export-pdf --data-dir DIR" the next option is likewise not taken as
    // the file name.
    QString value = arguments.value(at + 1);
    if (value.isEmpty() || value.startsWith(QLatin1String("--"))) {
        throw std::runtime_error(
            QStringLiteral("%1 needs %2").arg(option, QLatin1String(what)).toStdString());
    }
    return value;
}

// The target is replaced only by commit(); if opening or writing fails, a file already there keeps
// its content.
void writeAtomically(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        !core::writeWhole(file, bytes) || !file.commit()) {
        throw std::runtime_error(QStringLiteral("cannot write %1: %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    }
}

// Gives the finished PDF bytes without touching the target file; throws when the folder holds no
// saved preferences.
QByteArray exportedReport(const QString& dataDir, core::TokenStore& tokens,
                          const ProgressReportWriter& writer, const QString& fontDir) {
    core::FilePreferencesStore preferences(dataDir);
    // A mistyped folder would otherwise be created and give an empty report.
    if (!QFileInfo::exists(preferences.filePath())) {
        throw std::runtime_error(QStringLiteral("no saved Mirelo data in %1")
                                     .arg(QDir::toNativeSeparators(dataDir))
                                     .toStdString());
    }
    const core::SystemClock clock;
    core::AppState state({
        .preferences = preferences,
        .tokens = tokens,
        .clock = clock,
        .clinic = nullptr,
        .defaultClinicBaseUrl = QString::fromUtf8(config::kDefaultClinicBaseUrl),
    });
    // Read-only: the open app may save at this very moment, and its save must win.
    core::runToEnd(state.load(core::LoadMode::ReadOnly));
    const PdfProgressReport report = ProgressReportBuilder(state).buildReport(state.now());
    return writer.write(report, fontDir);
}

// The export speaks in one line of its own: the load's warnings would add lines to it.
class QuietMessages {
  public:
    // The message handler belongs to the whole process, so the previous one is kept and put back
    // by the destructor.
    QuietMessages() : previous_(qInstallMessageHandler(drop)) {}
    ~QuietMessages() { qInstallMessageHandler(previous_); }
    // A copy would put the previous handler back as soon as it was destroyed, while the export is
    // still running.
    QuietMessages(const QuietMessages&) = delete;
    QuietMessages& operator=(const QuietMessages&) = delete;

  private:
    static void drop(QtMsgType, const QMessageLogContext&, const QString&) {}
    QtMessageHandler previous_;
};

void printFailure(const QString& reason) {
    QString line = QStringLiteral("mirelo: the PDF export failed: ") + reason;
    // Error texts may span several lines; joining them keeps the promise of a single line.
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Written directly to the stream, because a message sent through Qt would be dropped by
    // QuietMessages.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

}  // namespace

int runHeadlessExport(const QStringList& arguments, core::TokenStore& tokens,
                      const ProgressReportWriter* writer, const QString& fontDir) {
    const QuietMessages quiet;
    try {
        const QString target =
            optionValue(arguments, kExportOption, "the path of the PDF to write");
        if (target.isEmpty()) {
            throw std::runtime_error("--export-pdf FILE was not given");
        }
        // Called only for its check: it throws when --data-dir has no folder after it, before the
        // folder is resolved. The returned value is not needed.
        optionValue(arguments, kDataDirOption, "a folder");
        const QString dataDir = core::FilePreferencesStore::resolveDataDir(arguments);
        // Checked after the arguments, so a mistake in them is reported first even when there is
        // no writer.
        if (writer == nullptr) {
            throw std::runtime_error("the PDF writer could not be loaded");
        }
        // The argument is evaluated first, so the report is complete in memory before the target
        // is opened, and a failed load or build leaves the file alone.
        writeAtomically(target, exportedReport(dataDir, tokens, *writer, fontDir));
        return 0;
    } catch (const std::exception& error) {
        printFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        printFailure(QStringLiteral("unexpected error"));
    }
    return 1;
}

}  // namespace mirelo::report
