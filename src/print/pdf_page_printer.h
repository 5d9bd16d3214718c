#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

namespace mirelo::print {

// Draws each page of a PDF onto a printer, scaled to fit its printable area and centred, at the
// printer's own resolution: for printers that take no PDF.
class PdfPagePrinter {
  public:
    // Pages are drawn in bands at most this tall, so that a page at a fine printer's resolution
    // never needs a picture of the whole page in memory.
    static constexpr int kBandHeight = 512;

    explicit PdfPagePrinter(QByteArray pdf);

    // The number of pages, or an explanation when the bytes are no readable PDF.
    int pageCount() const { return pageCount_; }
    QString problem() const { return problem_; }

    // True when every page of the printer's range (all when it has none) reached the printer.
    bool printOn(QPrinter& printer) const;

  private:
    QByteArray pdf_;
    int pageCount_ = 0;
    QString problem_;
};

}  // namespace mirelo::print
