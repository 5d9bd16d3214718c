/*
 * Translates the settings of a QPrinter into name and value pairs for a CUPS job. The dialog's
 * advanced options go in first and the ordinary settings after them, and since a repeated name
 * replaces the earlier value, the ordinary settings win. A setting that adds no pair leaves an
 * advanced value of the same name in force.
 */
#include "print/print_job_options.h"

#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

namespace mirelo::print {
namespace {

// Where Qt's print dialog keeps its advanced job options for the print service (name, value,
// name, value, ...): the first engine key past Qt's own.
constexpr auto kDialogJobOptions =
    QPrintEngine::PrintEnginePropertyKey(QPrintEngine::PPK_CustomBase);

// Keeps names unique: an existing pair gets the new value in its old place, otherwise the pair
// goes at the end.
void set(JobOptions& options, const QByteArray& name, const QByteArray& value) {
    for (auto& option : options) {
        if (option.first == name) {
            option.second = value;
            return;
        }
    }
    options.append({name, value});
}

// Gives the ranges in IPP form, so pages 1 to 3 and page 5 become "1-3,5". Empty means that the
// option is left out, as for any print range other than PageRange.
QByteArray pageRanges(const QPrinter& printer) {
    if (printer.printRange() != QPrinter::PageRange) {
        return {};
    }
    QStringList parts;
    for (const QPageRanges::Range& range : printer.pageRanges().toRangeList()) {
        parts.append(range.from == range.to
                         ? QString::number(range.from)
                         : QStringLiteral("%1-%2").arg(range.from).arg(range.to));
    }
    return parts.join(QLatin1Char(',')).toLatin1();
}

// Automatic duplex gives an empty value, so no "sides" option is added and the choice stays with
// the queue or the advanced options.
QByteArray sides(QPrinter::DuplexMode duplex) {
    switch (duplex) {
        case QPrinter::DuplexNone:
            return "one-sided";
        case QPrinter::DuplexLongSide:
            return "two-sided-long-edge";
        case QPrinter::DuplexShortSide:
            return "two-sided-short-edge";
        case QPrinter::DuplexAuto:
            break;
    }
    return {};
}

}  // namespace

JobOptions cupsJobOptions(QPrinter& printer) {
    JobOptions options;
    if (QPrintEngine* engine = printer.printEngine()) {
        const QStringList advanced = engine->property(kDialogJobOptions).toStringList();
        // The bound drops a name without a value: from (a, 1, b) the first round sets a to 1, then
        // 2 + 1 < 3 fails and b is skipped.
        for (qsizetype i = 0; i + 1 < advanced.size(); i += 2) {
            set(options, advanced.at(i).toUtf8(), advanced.at(i + 1).toUtf8());
        }
    }
    // For a single copy neither option is named, as collation matters only from two copies on.
    if (printer.copyCount() > 1) {
        set(options, "copies", QByteArray::number(printer.copyCount()));
        set(options, "multiple-document-handling",
            printer.collateCopies() ? "separate-documents-collated-copies"
                                    : "separate-documents-uncollated-copies");
    }
    if (const QByteArray ranges = pageRanges(printer); !ranges.isEmpty()) {
        set(options, "page-ranges", ranges);
    }
    if (const QByteArray side = sides(printer.duplex()); !side.isEmpty()) {
        set(options, "sides", side);
    }
    if (printer.colorMode() == QPrinter::GrayScale) {
        set(options, "print-color-mode", "monochrome");
    }
    const QPageLayout layout = printer.pageLayout();
    // A custom size has no standard name to send, so "media" is left to the queue or the advanced
    // options.
    if (layout.pageSize().id() != QPageSize::Custom) {
        set(options, "media", layout.pageSize().key().toLatin1());
    }
    // In IPP, 4 is the value for landscape; other orientations add nothing.
    if (layout.orientation() == QPageLayout::Landscape) {
        set(options, "orientation-requested", "4");
    }
    return options;
}

}  // namespace mirelo::print
