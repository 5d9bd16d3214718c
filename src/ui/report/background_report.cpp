#include "ui/report/background_report.h"

#include <qcoro/qcorofuture.h>
#include <QFuture>
#include <QPromise>
#include <QThreadPool>
#include <exception>
#include <memory>

#include "report/pdf_export_service.h"

namespace mirelo::ui {
namespace {

struct BuiltReport {
    QByteArray pdf;
    std::exception_ptr failure;
};

}  // namespace

QCoro::Task<QByteArray> buildProgressReportInBackground(report::PdfProgressReport report,
                                                        QString fontDir) {
    auto promise = std::make_shared<QPromise<BuiltReport>>();
    QFuture<BuiltReport> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, report = std::move(report), fontDir] {
        BuiltReport built;
        try {
            built.pdf = report::PdfExportService(fontDir).buildProgressReport(report);
        } catch (...) {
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
