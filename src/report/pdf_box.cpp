/*
 * Draws rounded boxes with cairo and wraps a text column in one as a block that can be split
 * across pages. The column measures itself without padding, so boxBlock() shifts its line edges,
 * its drawing position and the visible span by the same padding. These shifts have to agree, or
 * page breaks would cut through lines.
 */
#include "report/pdf_box.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>

namespace mirelo::report {
namespace {

void roundedRectangle(cairo_t* cr, double x, double y, double width, double height, double radius) {
    // Limits the radius to half the shorter side, so 20 in a 100 by 30 box becomes 15; a negative
    // radius becomes 0.
    const double r = std::clamp(radius, 0.0, std::min(width, height) / 2);
    // Without a new sub-path, cairo would join an earlier current point to the first arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + width - r, y + height - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + height - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

}  // namespace

void paintBox(cairo_t* cr, double x, double y, double width, double height,
              const PdfBoxStyle& style) {
    cairo_save(cr);
    if (style.fill) {
        roundedRectangle(cr, x, y, width, height, style.radius);
        cairo_set_source_rgb(cr, style.fill->red, style.fill->green, style.fill->blue);
        cairo_fill(cr);
    }
    if (style.stroke && style.strokeWidth > 0) {
        // A stroke is centred on its path. With width 2 on a 100 by 50 box, the path moves in by 1
        // and measures 98 by 48, so the outer edge of the stroke meets the box exactly.
        const double inset = style.strokeWidth / 2;
        roundedRectangle(cr, x + inset, y + inset, width - style.strokeWidth,
                         height - style.strokeWidth, style.radius - inset);
        cairo_set_source_rgb(cr, style.stroke->red, style.stroke->green, style.stroke->blue);
        cairo_set_line_width(cr, style.strokeWidth);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

PdfBlock boxBlock(const PdfColumn& column, const PdfBoxStyle& style) {
    const double width = column.width() + 2 * style.padding;
    const double height = column.height() + 2 * style.padding;
    std::vector<std::pair<double, double>> lines = column.lines();
    for (auto& [top, bottom] : lines) {
        top += style.padding;
        bottom += style.padding;
    }
    return {
        .height = height,
        .cuts = safeCuts(lines, height),
        .paint =
            [column, style, width, height](cairo_t* cr, const PdfSpan& span) {
                // The box is drawn at full height whatever the span; only the column's text is
                // chosen by it. With padding 8, a span of 100 to 200 reaches the column as 92 to
                // 192.
                paintBox(cr, 0, 0, width, height, style);
                column.paint(cr, style.padding, style.padding, span.from(style.padding));
            },
    };
}

}  // namespace mirelo::report
