#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

namespace mirelo::print {

// Draws each page of a PDF onto a printer, scaled to fit its printable area and centred.
class PdfPagePrinter {
  public:
    // Pages are drawn from pictures at most this fine, which keeps a page's picture in memory
    // small while staying sharper than the eye reads on paper.
    static constexpr int kMaxDotsPerInch = 300;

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
