#pragma once

#include <functional>
#include <limits>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;

namespace mirelo::report {

// The stretch of a block that one page shows, from the block's top.
struct PdfSpan {
    double top = 0;
    double bottom = std::numeric_limits<double>::infinity();

    // A line of text belongs to the page that shows its middle, so a line cut by a page break
    // is printed on one page only.
    bool showsLine(double lineTop, double lineBottom) const {
        const double middle = (lineTop + lineBottom) / 2;
        return top <= middle && middle < bottom;
    }
    // The same stretch seen from a part that starts `y` below the block's top.
    PdfSpan from(double y) const { return {top - y, bottom - y}; }
};

// A piece of the body with a fixed height; it paints itself with its top-left at the origin,
// and of its text only the lines that the span shows.
struct PdfBlock {
    double height = 0;
    // Offsets inside the block where a page may end without cutting a line of text, ascending.
    std::vector<double> cuts;
    std::function<void(cairo_t*, const PdfSpan&)> paint;

    // The least of the block that can stand at the bottom of a page.
    double firstPartHeight() const { return cuts.empty() ? height : cuts.front(); }
};

// The offsets where no line of text is cut, from the lines' top and bottom edges.
std::vector<double> safeCuts(const std::vector<std::pair<double, double>>& lines, double height);

}  // namespace mirelo::report
