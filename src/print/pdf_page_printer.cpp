#include "print/pdf_page_printer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QtPdf/QPdfDocument>
#include <cmath>

namespace mirelo::print {
namespace {

constexpr qreal kPointsPerInch = 72.0;

bool loadInto(QPdfDocument& document, QBuffer& buffer, const QByteArray& pdf) {
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}

}  // namespace

PdfPagePrinter::PdfPagePrinter(QByteArray pdf) : pdf_(std::move(pdf)) {
    QBuffer buffer;
    QPdfDocument document;
    if (loadInto(document, buffer, pdf_)) {
        pageCount_ = document.pageCount();
    } else {
        problem_ = QStringLiteral("the document is not a readable PDF");
    }
}

bool PdfPagePrinter::printOn(QPrinter& printer) const {
    QBuffer buffer;
    QPdfDocument document;
    if (!loadInto(document, buffer, pdf_)) {
        return false;
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const qreal dotsPerInch = qMin<qreal>(printer.resolution(), kMaxDotsPerInch);
    // The dialog's page range counts from 1; 0 means every page.
    const int last = document.pageCount() - 1;
    const int first = qBound(0, printer.fromPage() - 1, last);
    const int end = printer.toPage() > 0 ? qBound(first, printer.toPage() - 1, last) : last;
    for (int page = first; page <= end; ++page) {
        if (page > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        const QSizeF points = document.pagePointSize(page);
        const QSize pixels(qRound(points.width() / kPointsPerInch * dotsPerInch),
                           qRound(points.height() / kPointsPerInch * dotsPerInch));
        const QImage picture = document.render(page, pixels);
        if (picture.isNull()) {
            painter.end();
            return false;
        }
        // Whatever paper the dialog chose, the page keeps its proportions.
        const QRectF area = painter.viewport();
        QSizeF fitted = QSizeF(pixels).scaled(area.size(), Qt::KeepAspectRatio);
        const QRectF target(area.x() + (area.width() - fitted.width()) / 2.0,
                            area.y() + (area.height() - fitted.height()) / 2.0, fitted.width(),
                            fitted.height());
        painter.drawImage(target, picture);
    }
    return painter.end();
}

}  // namespace mirelo::print
