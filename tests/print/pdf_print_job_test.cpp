/*
 * Sends a generated report through PdfPrintJob and through mireloPrintPdf with its dialog, and
 * checks what reaches the file or the print service. Results are judged from outside: the bytes
 * written, the words pdftotext finds, and the pages a private cupsd logs. Tests that need that
 * service skip themselves when it cannot start, and wait for it to fall idle before reading its
 * output. The last test maps QPrinter settings to CUPS job options without sending anything.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtPdf/QPdfDocument>
#include <functional>

#include "print/pdf_print_job.h"
#include "print/print_job_options.h"
#include "private_cups_server.h"
#include "report/pdf_export_service.h"

namespace mirelo::print {
namespace {

const QString kName = QStringLiteral("mirelo-resumo-2025-06-03.pdf");

// Fixed data, so the words that expectReportText() looks for are known beforehand: the user name,
// and the export time without its seconds, 09:05:41 becoming 09:05.
QByteArray reportPdf() {
    const report::PdfProgressReport report{
        .generatedAt = QDateTime(QDate(2025, 6, 3), QTime(9, 5, 41)),
        .userName = QStringLiteral("Ana Sousa"),
        .profileLine = QStringLiteral(u"Age group: Teenager · Main goal: Study"),
        .summaryText = QStringLiteral(u"Ainda não existem check-ins suficientes."),
        .suggestedFocus = QStringLiteral(u"Manter a estrutura atual."),
    };
    return report::PdfExportService(QStringLiteral(MIRELO_TEST_FONT_DIR))
        .buildProgressReport(report);
}

// Gives empty bytes when the file cannot be opened, so a missing file looks the same as an empty
// one.
QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text poppler reads from the file, as a person's PDF reader and a search would.
QString textOf(const QString& path) {
    QProcess process;
    // The final dash sends the text to standard output, where it is read below. If the tool does
    // not run, the text is empty and the callers' word checks fail.
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
    process.waitForFinished(10000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pagesOf(const QByteArray& pdf) {
    QPdfDocument document;
    // QBuffer needs a modifiable array, so it works on a copy, which stays alive until the page
    // count is read.
    QByteArray copy = pdf;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    return document.pageCount();
}

void expectReportText(const QString& path) {
    const QString text = textOf(path);
    for (const QString& expected :
         {QStringLiteral("Resumo de progresso"), QStringLiteral("Utilizador: Ana Sousa"),
          QStringLiteral(u"Data de exportação: 03/06/2025 às 09:05")}) {
        EXPECT_TRUE(text.contains(expected))
            << qPrintable(expected) << "\nin: " << qPrintable(text);
    }
}

TEST(PdfPrintJob, PrintingToAFileWritesTheReportsOwnDocument) {
    QTemporaryDir dir;
    const QByteArray pdf = reportPdf();
    const QString path = dir.filePath(kName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    PrintReport report;
    ASSERT_EQ(PdfPrintJob(pdf, kName).send(printer, report), printed) << qPrintable(report.problem);
    EXPECT_TRUE(report.toFile);
    EXPECT_EQ(report.destination, path);
    // Byte equality shows that the document is passed on as it is; pages drawn again by the
    // printer would give a different file.
    EXPECT_EQ(contentsOf(path), pdf);
    expectReportText(path);

    // A folder that cannot be written: the system's reason comes back, and nothing is claimed.
    printer.setOutputFileName(dir.filePath(QStringLiteral("gone/") + kName));
    // Clears the fields left by the successful run, so the checks below cannot pass on old values.
    report = {};
    EXPECT_EQ(PdfPrintJob(pdf, kName).send(printer, report), failed);
    EXPECT_NE(report.systemError, 0);
    EXPECT_FALSE(report.problem.isEmpty());
}

TEST(PdfPrintJob, APrintServiceThatTakesPdfGetsTheReportItselfWithTheCopiesChosen) {
    test::PrivateCupsServer server;
    QString why;
    // A machine without a usable cupsd is no fault of the code under test, so the test is skipped
    // with the reason.
    if (!server.start(why)) {
        GTEST_SKIP() << "no private print service here: " << qPrintable(why);
    }
    const QByteArray pdf = reportPdf();
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(test::PrivateCupsServer::queue());
    // Makes sure the printer took the queue's name before anything is sent to it.
    ASSERT_EQ(printer.printerName(), test::PrivateCupsServer::queue());
    printer.setCopyCount(2);
    PrintReport report;
    ASSERT_EQ(PdfPrintJob(pdf, kName).send(printer, report), printed) << qPrintable(report.problem);
    EXPECT_FALSE(report.toFile);
    EXPECT_EQ(report.destination, test::PrivateCupsServer::queue());
    // send() returns when the job is handed over, while the service still works on it. Reading the
    // file or the page log earlier could find them unfinished.
    ASSERT_TRUE(server.waitUntilIdle(15000));
    const QByteArray out = contentsOf(server.outputFile());
    ASSERT_FALSE(out.isEmpty());
    // Text, not pictures of pages: the printed file holds the report's words.
    expectReportText(server.outputFile());
    // The log counts copies as well: a report of one page gives 2, one of three pages gives 6.
    // This also shows that the copy count reached the service.
    EXPECT_EQ(server.pagesPrinted(), 2 * pagesOf(pdf));

    // A queue that takes no jobs: told as a failure with the service's reason.
    printer.setPrinterName(test::PrivateCupsServer::refusingQueue());
    report = {};
    EXPECT_EQ(PdfPrintJob(pdf, kName).send(printer, report), failed);
    EXPECT_FALSE(report.problem.isEmpty());
}

// The whole way a person prints: the system dialog, its printer and copies, then the job.
TEST(PdfPrintEntry, ThePrinterAndCopiesChosenInTheDialogGetTheReport) {
    test::PrivateCupsServer server;
    QString why;
    if (!server.start(why)) {
        GTEST_SKIP() << "no private print service here: " << qPrintable(why);
    }
    const QByteArray pdf = reportPdf();
    // Queued before the blocking call below. The modal dialog runs its own event loop, and there
    // the timer fires and plays the person's part.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The widgets are found by the object names that Qt's own dialog gives them, so this
        // depends on Qt's dialog and not on a native one.
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        // findText() gives -1 for a queue that the dialog does not list, hence the check for at
        // least 0.
        const int queue = printers->findText(test::PrivateCupsServer::queue());
        ASSERT_GE(queue, 0);
        printers->setCurrentIndex(queue);
        auto* copies = dialog->findChild<QSpinBox*>(QStringLiteral("copies"));
        ASSERT_NE(copies, nullptr);
        copies->setValue(3);
        // Ends the dialog's loop, after which mireloPrintPdf() goes on to send the job.
        dialog->accept();
    });
    PrintReport report;
    ASSERT_EQ(mireloPrintPdf(nullptr, pdf, kName, QString(), &report), printed)
        << qPrintable(report.problem);
    EXPECT_EQ(report.destination, test::PrivateCupsServer::queue());
    ASSERT_TRUE(server.waitUntilIdle(15000));
    expectReportText(server.outputFile());
    EXPECT_EQ(server.pagesPrinted(), 3 * pagesOf(pdf));
}

TEST(PdfPrintEntry, PrintingToAFileProposesTheFolderItWasGiven) {
    QTemporaryDir dir;
    const QString suggested = dir.filePath(kName);
    QString proposed;
    // Capturing by reference works because the lambda runs inside mireloPrintPdf(), while
    // `proposed` is still in scope.
    QTimer::singleShot(0, [&proposed] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
        ASSERT_NE(printers, nullptr);
        // The file printers come last.
        printers->setCurrentIndex(printers->count() - 1);
        // If the field is not found, `proposed` stays empty and the comparison at the end fails.
        if (auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
            proposed = file->text();
        }
        // The proposal is all this test wants; rejecting ends the dialog without printing and must
        // come back as `cancelled`.
        dialog->reject();
    });
    PrintReport report;
    EXPECT_EQ(mireloPrintPdf(nullptr, reportPdf(), kName, suggested, &report), cancelled);
    EXPECT_EQ(proposed, suggested);
}

TEST(PrintJobOptions, TheDialogsChoicesReachThePrintService) {
    using Options = JobOptions;
    struct Case {
        const char* name;
        std::function<void(QPrinter&)> choose;
        Options expected;
    };
    // Settings that ask for nothing special leave no entry: the first row has one copy, all pages,
    // colour and portrait, and yields only sides and media. The third row sets a range, grey and
    // landscape, so each of these gains an option, with "4" standing for landscape.
    const Case cases[] = {
        {"defaults", [](QPrinter&) {}, {{"sides", "one-sided"}, {"media", "A4"}}},
        {"copies, collated",
         [](QPrinter& p) {
             p.setCopyCount(3);
             p.setCollateCopies(true);
         },
         {{"copies", "3"},
          {"multiple-document-handling", "separate-documents-collated-copies"},
          {"sides", "one-sided"},
          {"media", "A4"}}},
        {"pages 2 to 3, grey, letter across",
         [](QPrinter& p) {
             p.setPrintRange(QPrinter::PageRange);
             p.setFromTo(2, 3);
             p.setColorMode(QPrinter::GrayScale);
             p.setPageSize(QPageSize(QPageSize::Letter));
             p.setPageOrientation(QPageLayout::Landscape);
         },
         {{"page-ranges", "2-3"},
          {"sides", "one-sided"},
          {"print-color-mode", "monochrome"},
          {"media", "Letter"},
          {"orientation-requested", "4"}}},
    };
    // A file printer prints one side only; the sides of a real printer are mapped alike.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(kName));
        // The baseline is set before the case's own choices, so these can override it: the third
        // row replaces A4 with Letter and colour with grey.
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setColorMode(QPrinter::Color);
        c.choose(printer);
        // Compares the complete set, so an option too many fails just as a missing one does.
        EXPECT_EQ(cupsJobOptions(printer), c.expected);
    }
}

}  // namespace
}  // namespace mirelo::print
