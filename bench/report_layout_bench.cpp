// How long the PDF progress report takes to build, from the record to the file's bytes.
#include <benchmark/benchmark.h>

#include <QString>

#include "report/pdf_export_service.h"

namespace mirelo::report {
namespace {

const QString kFontDir = QStringLiteral(MIRELO_BENCH_FONT_DIR);

PdfProgressReport reportWithNote(const QString& note) {
    return {
        .generatedAt = QDateTime(QDate(2025, 6, 3), QTime(9, 5)),
        .userName = QStringLiteral("Ana"),
        .checkIns = {{.date = QDateTime(QDate(2025, 6, 3), QTime(21, 0)), .note = note}},
        .summaryText = QStringLiteral(u"Ainda não existem check-ins suficientes."),
    };
}

void build(benchmark::State& state, const PdfProgressReport& report) {
    const PdfExportService service(kFontDir);
    for (auto _ : state) {
        benchmark::DoNotOptimize(service.buildProgressReport(report));
    }
}

// A pasted hash or link with no break opportunity, of range(0) characters.
void unbrokenNote(benchmark::State& state) {
    QString note;
    for (int i = 0; note.size() < state.range(0); ++i) {
        note += QString::number(i, 36);
    }
    note.truncate(state.range(0));
    build(state, reportWithNote(note));
}
BENCHMARK(unbrokenNote)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

// Ordinary prose of range(0) characters, for comparison.
void wordedNote(benchmark::State& state) {
    QString note;
    for (int i = 0; note.size() < state.range(0); ++i) {
        note += QStringLiteral("palavra%1 ").arg(i);
    }
    note.truncate(state.range(0));
    build(state, reportWithNote(note));
}
BENCHMARK(wordedNote)->Arg(100'000)->Unit(benchmark::kMillisecond);

// A short report in Latin text loads no fallback face; one in five scripts loads five.
void shortReport(benchmark::State& state) {
    PdfProgressReport report = reportWithNote(QStringLiteral("Dormi bem."));
    if (state.range(0) != 0) {
        report.userName = QStringLiteral(u"Zoë 👩‍👧 مريم שלום");
        report.checkIns.front().note = QStringLiteral(u"नमस्ते, สวัสดี, 你好");
    }
    build(state, report);
}
BENCHMARK(shortReport)->ArgName("scripts")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace mirelo::report

BENCHMARK_MAIN();
