/*
 * Stacks texts downwards by giving each the current height as its offset, then growing that
 * height. Painting and line lookup reuse the stored offsets, so nothing is measured again.
 */
#include "report/pdf_column.h"

#include <algorithm>

namespace mirelo::report {

void PdfColumn::add(const PdfText& text, double x) {
    items_.push_back({text, x, height_});
    height_ += text.height();
}

void PdfColumn::addRow(const PdfText& left, const PdfText& right) {
    const double rowHeight = std::max(left.height(), right.height());
    // The taller text fills the row and the shorter is centred: heights 20 and 12 put the shorter
    // one 4 points lower.
    items_.push_back({left, 0, height_ + (rowHeight - left.height()) / 2});
    items_.push_back({right, width_ - right.width(), height_ + (rowHeight - right.height()) / 2});
    height_ += rowHeight;
}

std::vector<std::pair<double, double>> PdfColumn::lines() const {
    std::vector<std::pair<double, double>> all;
    for (const Placed& item : items_) {
        for (const auto& [top, bottom] : item.text.lines()) {
            all.emplace_back(item.y + top, item.y + bottom);
        }
    }
    return all;
}

void PdfColumn::paint(cairo_t* cr, double x, double y, const PdfSpan& span) const {
    for (const Placed& item : items_) {
        item.text.paint(cr, x + item.x, y + item.y, span.from(item.y));
    }
}

}  // namespace mirelo::report
