// The saved document on the retention-size sample: a tick saved against the raw atomic write of
// the same bytes, the document's encode and read, and the PDF report made from it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "core/app_state.h"
#include "core/clock.h"
#include "core/file_preferences_store.h"
#include "core/json_support.h"
#include "core/nested_json_text.h"
#include "core/standby_token_store.h"
#include "report/pdf_export_service.h"
#include "report/progress_report_builder.h"
#include "sample_documents.h"
#include "support/run_task.h"

namespace {

using namespace mirelo;

const QString kFontDir = QStringLiteral(MIRELO_BENCH_FONT_DIR);

// The app's state loaded from the sample, saved in a folder of its own.
struct LoadedSample {
    QTemporaryDir folder;
    core::FilePreferencesStore store{folder.path()};
    core::StandbyTokenStore tokens;
    core::SystemClock clock;
    core::AppState state{{.preferences = store, .tokens = tokens, .clock = clock}};

    LoadedSample() {
        test::runTask(store.write(
            QString::fromLatin1(core::AppState::kDocumentKey),
            sample_documents::retentionSize(QStringLiteral("pt"), QDateTime::currentDateTime())));
        test::runTask(state.load());
    }

    QByteArray savedBytes() const {
        QFile file(store.filePath());
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
};

LoadedSample& sample() {
    static LoadedSample loaded;
    return loaded;
}

// Ticking a task: the state changes, the whole document is encoded and written atomically.
void tickSaved(benchmark::State& state) {
    LoadedSample& loaded = sample();
    const QString id = loaded.state.tasks().constFirst().id;
    for (auto _ : state) {
        test::runTask(loaded.state.toggleTask(id));
    }
    state.SetBytesProcessed(state.iterations() * loaded.savedBytes().size());
}
BENCHMARK(tickSaved)->Unit(benchmark::kMicrosecond);

// The bytes to a temporary file, flushed to the disk and renamed over the target; with
// `syncFolder`, the folder's entry list flushed too, so that a power cut cannot undo the rename.
void rawWrite(benchmark::State& state, bool syncFolder) {
    const QByteArray bytes = sample().savedBytes();
    const QTemporaryDir folder;
    const QByteArray folderName = QFile::encodeName(folder.path());
    const QByteArray target =
        QFile::encodeName(folder.filePath(QStringLiteral("preferences.json")));
    const QByteArray temporary = target + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || ::write(fd, bytes.constData(), bytes.size()) != bytes.size() ||
            ::fdatasync(fd) != 0 || ::close(fd) != 0 ||
            ::rename(temporary.constData(), target.constData()) != 0) {
            state.SkipWithError("the raw write failed");
            break;
        }
        if (syncFolder) {
            const int folderFd = ::open(folderName.constData(), O_RDONLY | O_DIRECTORY);
            if (folderFd < 0 || ::fsync(folderFd) != 0 || ::close(folderFd) != 0) {
                state.SkipWithError("the folder sync failed");
                break;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The floor of a tick: the same bytes written atomically, the folder left to the system.
void rawAtomicWrite(benchmark::State& state) {
    rawWrite(state, false);
}
BENCHMARK(rawAtomicWrite)->Unit(benchmark::kMicrosecond);

// The floor a durable save can reach: the app flushes the folder too, on purpose.
void rawAtomicWriteDurable(benchmark::State& state) {
    rawWrite(state, true);
}
BENCHMARK(rawAtomicWriteDurable)->Unit(benchmark::kMicrosecond);

// Encoding alone with no record kept from a save before, as the first save after a start: the
// document written straight into the file's string value.
void documentEncode(benchmark::State& state) {
    const char* key = core::AppState::kDocumentKey;
    const core::Json stored = core::Json::parse(sample().savedBytes().toStdString());
    const core::Json document = core::Json::parse(stored[key].get<std::string>());
    for (auto _ : state) {
        core::NestedJsonText text;
        text.appendValue(document);
        benchmark::DoNotOptimize(text.bytes().data());
    }
}
BENCHMARK(documentEncode)->Unit(benchmark::kMicrosecond);

// Reading the document at start: the file read, parsed and taken into the state.
void documentLoad(benchmark::State& state) {
    LoadedSample& loaded = sample();
    core::AppState reader{
        {.preferences = loaded.store, .tokens = loaded.tokens, .clock = loaded.clock}};
    for (auto _ : state) {
        test::runTask(reader.load(core::LoadMode::ReadOnly));
    }
}
BENCHMARK(documentLoad)->Unit(benchmark::kMicrosecond);

// The report's record gathered from the state (summary and routine progress).
void reportRecord(benchmark::State& state) {
    const report::ProgressReportBuilder builder(sample().state);
    for (auto _ : state) {
        benchmark::DoNotOptimize(builder.buildReport(QDateTime::currentDateTime()));
    }
}
BENCHMARK(reportRecord)->Unit(benchmark::kMicrosecond);

// The whole PDF from the record; its page count is reported beside the time.
void reportPdf(benchmark::State& state) {
    const report::PdfProgressReport record =
        report::ProgressReportBuilder(sample().state).buildReport(QDateTime::currentDateTime());
    const report::PdfExportService service(kFontDir);
    QByteArray pdf;
    for (auto _ : state) {
        pdf = service.buildProgressReport(record);
    }
    state.counters["pages"] =
        static_cast<double>(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
    state.counters["KB"] = pdf.size() / 1024.0;
}
BENCHMARK(reportPdf)->Unit(benchmark::kMillisecond);

// The first half of it: every text shaped by Pango and placed on its page.
void reportLayout(benchmark::State& state) {
    const report::PdfProgressReport record =
        report::ProgressReportBuilder(sample().state).buildReport(QDateTime::currentDateTime());
    const report::PdfExportService service(kFontDir);
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.layOutProgressReport(record));
    }
}
BENCHMARK(reportLayout)->Unit(benchmark::kMillisecond);

// The second half: the placed report drawn by cairo into PDF bytes, font subsets included.
void reportCairoWrite(benchmark::State& state) {
    const report::PdfProgressReport record =
        report::ProgressReportBuilder(sample().state).buildReport(QDateTime::currentDateTime());
    const report::PdfLaidOutReportPtr laidOut =
        report::PdfExportService(kFontDir).layOutProgressReport(record);
    for (auto _ : state) {
        benchmark::DoNotOptimize(report::PdfExportService::writeProgressReport(*laidOut));
    }
}
BENCHMARK(reportCairoWrite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
