/*
 * Runs the report writer on Qt's global thread pool while the calling coroutine waits on a future.
 * The result crosses back as one struct that holds either the PDF or the exception caught while
 * writing, so a caller meets both kinds of failure, loading and writing, as a throw from the
 * awaited task.
 */
#include "ui/report/background_report.h"

#include <qcoro/qcorofuture.h>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>

#include "report/pdf_export_error.h"
#include "report/progress_report_writer.h"
#include "ui/report/report_writer_loader.h"

namespace mirelo::ui {
namespace {

struct BuiltReport {
    QByteArray pdf;
    std::exception_ptr failure;
};

}  // namespace

QCoro::Task<QByteArray> buildProgressReportInBackground(report::PdfProgressReport report,
                                                        QString fontDir) {
    // Loaded here, on the calling thread: the plug-in's object lives there.
    const report::ProgressReportWriter* writer = progressReportWriter();
    if (writer == nullptr) {
        throw report::PdfExportError(QStringLiteral("the PDF writer could not be loaded"));
    }
    // QPromise can only be moved; the shared pointer makes the lambda copyable and keeps the
    // promise alive until the worker is done.
    auto promise = std::make_shared<QPromise<BuiltReport>>();
    QFuture<BuiltReport> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, writer, report = std::move(report), fontDir] {
        BuiltReport built;
        try {
            built.pdf = writer->write(report, fontDir);
        } catch (...) {
            // An exception that left a pool task would end the program.
            built.failure = std::current_exception();
        }
        promise->addResult(std::move(built));
        promise->finish();
    });
    const BuiltReport built = co_await future;
    if (built.failure) {
        std::rethrow_exception(built.failure);
    }
    co_return built.pdf;
}

}  // namespace mirelo::ui
