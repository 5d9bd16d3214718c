#pragma once

#include <functional>
#include <utility>
#include <vector>

typedef struct _cairo cairo_t;

namespace mirelo::report {

// A piece of the body with a fixed height; it paints itself with its top-left at the origin.
struct PdfBlock {
    double height = 0;
    // Offsets inside the block where a page may end without cutting a line of text, ascending.
    std::vector<double> cuts;
    std::function<void(cairo_t*)> paint;

    // The least of the block that can stand at the bottom of a page.
    double firstPartHeight() const { return cuts.empty() ? height : cuts.front(); }
};

// The offsets where no line of text is cut, from the lines' top and bottom edges.
std::vector<double> safeCuts(const std::vector<std::pair<double, double>>& lines, double height);

}  // namespace mirelo::report
