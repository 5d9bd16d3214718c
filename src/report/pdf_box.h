#pragma once

#include <optional>

#include "report/pdf_block.h"
#include "report/pdf_colors.h"
#include "report/pdf_column.h"

namespace mirelo::report {

struct PdfBoxStyle {
    std::optional<PdfColor> fill;
    std::optional<PdfColor> stroke;
    double strokeWidth = 0;
    double radius = 0;
    double padding = 0;
};

// A rectangle with rounded corners; the stroke lies inside the rectangle.
void paintBox(cairo_t* cr, double x, double y, double width, double height,
              const PdfBoxStyle& style);

// The column inside a box as wide as the column plus the padding.
PdfBlock boxBlock(const PdfColumn& column, const PdfBoxStyle& style);

}  // namespace mirelo::report
