/*
 * Looks up a named CUPS destination, asks whether it supports PDF, and streams a document to it as
 * one job. Both public methods do their own lookup, so a queue that disappears between the two
 * calls shows up as a problem text from submit(). A job goes through create, start document, write
 * and finish, in that order, and a failure after creation cancels it. Built without CUPS, the
 * class turns every document down.
 */
#include "print/cups_pdf_queue.h"

#ifdef MIRELO_HAVE_CUPS
#include <cups/cups.h>

#include <memory>
#endif

namespace mirelo::print {

#ifdef MIRELO_HAVE_CUPS
namespace {

// cupsFreeDests() takes an array and its length; a single looked-up destination is an array of
// one.
struct DestFree {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
    void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
using Dest = std::unique_ptr<cups_dest_t, DestFree>;
using DestInfo = std::unique_ptr<cups_dinfo_t, InfoFree>;

Dest findDest(const QString& name) {
    if (name.isEmpty()) {
        return nullptr;
    }
    return Dest(cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr));
}

// Has to be called right after the failed CUPS call, because the library keeps only its latest
// error. The fixed text covers a failure that left no message, since an empty result from submit()
// would mean success.
QString lastProblem() {
    const char* said = cupsLastErrorString();
    return said != nullptr && *said != '\0' ? QString::fromUtf8(said)
                                            : QStringLiteral("the print service refused the job");
}

// Owns the option array that CUPS allocates; it must live until the job is created. Copying is
// barred because two owners would free the same array.
struct Options {
    explicit Options(const JobOptions& options) {
        for (const auto& [name, value] : options) {
            // Each call may move the array and returns the new count, so both are carried into the
            // next call.
            count = cupsAddOption(name.constData(), value.constData(), count, &list);
        }
    }
    ~Options() { cupsFreeOptions(count, list); }
    Options(const Options&) = delete;
    Options& operator=(const Options&) = delete;

    int count = 0;
    cups_option_t* list = nullptr;
};

}  // namespace
#endif

CupsPdfQueue::CupsPdfQueue(QString printerName) : printerName_(std::move(printerName)) {}

bool CupsPdfQueue::takesPdf() const {
#ifdef MIRELO_HAVE_CUPS
    const Dest dest = findDest(printerName_);
    if (dest == nullptr) {
        return false;
    }
    const DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    return info != nullptr && cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest.get(), info.get(),
                                                     "document-format", CUPS_FORMAT_PDF) != 0;
#else
    return false;
#endif
}

QString CupsPdfQueue::submit(const QByteArray& pdf, const QString& title,
                             const JobOptions& options) const {
#ifdef MIRELO_HAVE_CUPS
    const Dest dest = findDest(printerName_);
    if (dest == nullptr) {
        return lastProblem();
    }
    const DestInfo info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
    if (info == nullptr) {
        return lastProblem();
    }
    const Options jobOptions(options);
    const QByteArray name = title.toUtf8();
    int job = 0;
    // IPP success codes run up to this constant, so a job accepted with a remark still counts as
    // created; higher values are errors.
    if (cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &job, name.constData(),
                          jobOptions.count, jobOptions.list) > IPP_STATUS_OK_EVENTS_COMPLETE) {
        return lastProblem();
    }
    // Straight from memory: the health data is never written to a file of its own on the way.
    if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get(), job, name.constData(),
                              CUPS_FORMAT_PDF, 0, nullptr, 1) != HTTP_STATUS_CONTINUE) {
        // The message is copied before the cancel, which is a request of its own and can replace
        // the last error.
        QString problem = lastProblem();
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job);
        return problem;
    }
    const bool written =
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData(), static_cast<size_t>(pdf.size())) ==
        HTTP_STATUS_CONTINUE;
    // Finishing comes even after a failed write, so that the document request is ended before the
    // job is cancelled.
    const ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest.get(), info.get());
    if (!written || finished > IPP_STATUS_OK_EVENTS_COMPLETE) {
        QString problem = lastProblem();
        cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job);
        return problem;
    }
    return {};
#else
    Q_UNUSED(pdf);
    Q_UNUSED(title);
    Q_UNUSED(options);
    return QStringLiteral("no print service takes PDF here");
#endif
}

}  // namespace mirelo::print
