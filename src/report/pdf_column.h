#pragma once

#include <utility>
#include <vector>

#include "report/pdf_block.h"
#include "report/pdf_text.h"

namespace mirelo::report {

// Paragraphs stacked top to bottom inside a fixed width.
class PdfColumn {
  public:
    explicit PdfColumn(double width) : width_(width) {}

    double width() const { return width_; }
    double height() const { return height_; }
    bool isEmpty() const { return items_.empty(); }

    void addSpace(double points) { height_ += points; }
    void add(const PdfText& text, double x = 0);
    // Two paragraphs on one line: the first at the left edge, the second at the right edge,
    // centred on each other.
    void addRow(const PdfText& left, const PdfText& right);

    // Every line of text, from the top of the column.
    std::vector<std::pair<double, double>> lines() const;
    // The lines that `span` shows, measured from the column's top.
    void paint(cairo_t* cr, double x, double y, const PdfSpan& span = {}) const;

  private:
    struct Placed {
        PdfText text;
        double x;
        double y;
    };

    double width_;
    double height_ = 0;
    std::vector<Placed> items_;
};

}  // namespace mirelo::report
