/*
 * Assigns blocks to pages from top to bottom. add() measures a block against the room left, starts
 * a page if needed and records one placement, or several for a block split at its cuts. Placements
 * point into blocks_, whose entries are allocated separately so that growth does not move them.
 */
#include "report/pdf_page_flow.h"

#include <algorithm>

namespace mirelo::report {

std::vector<double> safeCuts(const std::vector<std::pair<double, double>>& lines, double height) {
    std::vector<double> candidates;
    for (const auto& [top, bottom] : lines) {
        candidates.push_back(top);
        candidates.push_back(bottom);
    }
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    std::vector<double> cuts;
    for (double cut : candidates) {
        const bool splitsALine = std::any_of(lines.cbegin(), lines.cend(), [&](const auto& line) {
            return line.first < cut && cut < line.second;
        });
        if (cut > 0 && cut < height && !splitsALine) {
            cuts.push_back(cut);
        }
    }
    return cuts;
}

PdfPageFlow::PdfPageFlow(double firstPageTop, double laterPageTop, double bottom)
    : laterPageTop_(laterPageTop), bottom_(bottom), y_(firstPageTop) {}

void PdfPageFlow::addSpace(double points) {
    // Space at the top of a page is dropped.
    if (pageHasContent_) {
        y_ += points;
    }
}

void PdfPageFlow::setRepeatedHeader(std::optional<PdfBlock> header) {
    if (!header) {
        repeatedHeader_ = nullptr;
        return;
    }
    blocks_.push_back(std::make_unique<PdfBlock>(std::move(*header)));
    // Takes effect from the next page start; the current page is left alone.
    repeatedHeader_ = blocks_.back().get();
}

void PdfPageFlow::add(PdfBlock block, double keepWithNext) {
    blocks_.push_back(std::make_unique<PdfBlock>(std::move(block)));
    const PdfBlock* added = blocks_.back().get();

    const bool fitsAWholePage = added->height <= bottom_ - laterPageTop_ - repeatedHeaderHeight();
    // With 100 points left, a block of 80 that must keep 30 with the next one needs 110 and moves
    // to a new page, if a whole page can hold it.
    const bool partFitsHere = added->firstPartHeight() + keepWithNext <= room();
    if (added->height + keepWithNext > room() && pageHasContent_ &&
        (fitsAWholePage || !partFitsHere)) {
        startPage();
    }
    if (added->height <= room()) {
        place(added, 0, added->height);
        return;
    }
    // Taller than what a whole page holds: show it in parts, each ending at a cut.
    double offset = 0;
    while (added->height - offset > room()) {
        const double limit = offset + room();
        // Searches backwards for the last cut that fits: with room 500 and cuts at 480 and 520,
        // the part ends at 480. Without one it ends at the limit.
        const auto last = std::find_if(added->cuts.crbegin(), added->cuts.crend(),
                                       [&](double cut) { return cut > offset && cut <= limit; });
        double end = last == added->cuts.crend() ? limit : *last;
        // Only a repeated header as tall as the page leaves no room; still move on.
        end = std::min(added->height, std::max(end, offset + 1.0));
        place(added, offset, end - offset);
        offset = end;
        startPage();
    }
    place(added, offset, added->height - offset);
}

double PdfPageFlow::repeatedHeaderHeight() const {
    return repeatedHeader_ == nullptr ? 0 : repeatedHeader_->height;
}

void PdfPageFlow::startPage() {
    ++page_;
    y_ = laterPageTop_;
    // The repeated header does not count as content, so a block that follows it cannot trigger
    // another break.
    pageHasContent_ = false;
    if (repeatedHeader_ != nullptr) {
        placements_.push_back({page_, y_, 0, repeatedHeader_->height, true, repeatedHeader_});
        y_ += repeatedHeader_->height;
    }
}

void PdfPageFlow::place(const PdfBlock* block, double offset, double visibleHeight) {
    const bool whole = offset == 0 && visibleHeight == block->height;
    placements_.push_back({page_, y_, offset, visibleHeight, whole, block});
    y_ += visibleHeight;
    pageHasContent_ = true;
}

}  // namespace mirelo::report
