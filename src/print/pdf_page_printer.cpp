#include "print/pdf_page_printer.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QtPdf/QPdfDocument>
#include <QtPdf/QPdfDocumentRenderOptions>

namespace mirelo::print {
namespace {

bool loadInto(QPdfDocument& document, QBuffer& buffer, const QByteArray& pdf) {
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    document.load(&buffer);
    return document.status() == QPdfDocument::Status::Ready && document.pageCount() > 0;
}

// The page fitted into `area` with its proportions kept, centred; in the printer's device pixels.
QRect fittedTarget(const QSizeF& pagePoints, const QRect& area) {
    const QSizeF fitted = pagePoints.scaled(QSizeF(area.size()), Qt::KeepAspectRatio);
    const QSize size(qMax(1, qRound(fitted.width())), qMax(1, qRound(fitted.height())));
    return {area.x() + (area.width() - size.width()) / 2,
            area.y() + (area.height() - size.height()) / 2, size.width(), size.height()};
}

// Draws one page band by band, each band rendered pixel for pixel at the target's size.
bool drawPage(QPainter& painter, QPdfDocument& document, int page, const QRect& target) {
    for (int top = 0; top < target.height(); top += PdfPagePrinter::kBandHeight) {
        const int height = qMin(PdfPagePrinter::kBandHeight, target.height() - top);
        QPdfDocumentRenderOptions options;
        options.setScaledSize(target.size());
        options.setScaledClipRect(QRect(0, top, target.width(), height));
        const QImage band = document.render(page, QSize(target.width(), height), options);
        if (band.isNull()) {
            return false;
        }
        painter.drawImage(QPoint(target.x(), target.y() + top), band);
    }
    return true;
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
    // The dialog's page range counts from 1; 0 means every page.
    const int last = document.pageCount() - 1;
    const int first = qBound(0, printer.fromPage() - 1, last);
    const int end = printer.toPage() > 0 ? qBound(first, printer.toPage() - 1, last) : last;
    for (int page = first; page <= end; ++page) {
        if (page > first && !printer.newPage()) {
            painter.end();
            return false;
        }
        // The painter's viewport is the printable area in the printer's own device pixels.
        const QRect target = fittedTarget(document.pagePointSize(page), painter.viewport());
        if (!drawPage(painter, document, page, target)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

}  // namespace mirelo::print
