/*
 * Prints generated PDFs through PdfPagePrinter into PDF files and counts the pages that come out.
 * The source pages are made in memory and the results are read back with QPdfDocument, so no real
 * printer is needed. Input that is no PDF must leave no file behind.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtPdf/QPdfDocument>

#include "print/pdf_page_printer.h"

namespace mirelo::print {
namespace {

// A PDF of `pages` A4 pages, each with its number written large.
QByteArray numberedPages(int pages) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer opens with its first page ready, so three pages take two newPage() calls; one
        // more would leave a blank sheet in front.
        if (page > 1) {
            writer.newPage();
        }
        QFont font = painter.font();
        font.setPointSize(48);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter,
                         QStringLiteral("Page %1").arg(page));
    }
    // Finishes the document; before this the buffer does not yet hold a complete PDF.
    painter.end();
    return buffer.data();
}

int pagesIn(const QString& path) {
    QPdfDocument document;
    document.load(path);
    return document.pageCount();
}

TEST(PdfPagePrinter, PrintsEveryPageOrTheRangeChosen) {
    QTemporaryDir dir;
    const PdfPagePrinter pages(numberedPages(3));
    ASSERT_EQ(pages.pageCount(), 3);
    struct Case {
        int from;
        int to;
        int expected;
    };
    // 0 to 0 means that no range is set, so all 3 pages print. Ranges include both ends: 2 to 3
    // gives 3 - 2 + 1 = 2 pages.
    for (const Case& c : {Case{0, 0, 3}, Case{2, 3, 2}, Case{3, 3, 1}}) {
        const QString path =
            dir.filePath(QStringLiteral("printed-%1-%2.pdf").arg(c.from).arg(c.to));
        QPrinter printer(QPrinter::ScreenResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        // Differs from the A4 source on purpose of the count: a change of paper must not add or
        // drop pages.
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFromTo(c.from, c.to);
        ASSERT_TRUE(pages.printOn(printer)) << c.from << "-" << c.to;
        EXPECT_EQ(pagesIn(path), c.expected) << c.from << "-" << c.to;
    }
}

TEST(PdfPagePrinter, BytesThatAreNoPdfPrintNothing) {
    const PdfPagePrinter pages(QByteArrayLiteral("not a PDF at all"));
    EXPECT_EQ(pages.pageCount(), 0);
    EXPECT_FALSE(pages.problem().isEmpty());
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("never.pdf")));
    EXPECT_FALSE(pages.printOn(printer));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("never.pdf"))));
}

}  // namespace
}  // namespace mirelo::print
