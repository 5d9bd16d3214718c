#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "report/pdf_block.h"

namespace mirelo::report {

// Places blocks down the body of as many pages as they need. A block that does not fit moves to
// the next page whole; only a block taller than a whole page is split, at its cuts, starting
// where it stands.
class PdfPageFlow {
  public:
    struct Placement {
        int page;
        double y;       // top of the visible part on the page
        double offset;  // where the visible part starts inside the block
        double visibleHeight;
        bool whole;
        const PdfBlock* block;
    };

    PdfPageFlow(double firstPageTop, double laterPageTop, double bottom);

    // Space between blocks; none is kept at the top of a page.
    void addSpace(double points);
    // `keepWithNext` is how much must fit below the block for it to stay on this page.
    void add(PdfBlock block, double keepWithNext = 0);
    // A block placed again at the top of every page that begins while it is set (table headers).
    void setRepeatedHeader(std::optional<PdfBlock> header);

    int pageCount() const { return page_ + 1; }
    const std::vector<Placement>& placements() const { return placements_; }

  private:
    void startPage();
    void place(const PdfBlock* block, double offset, double visibleHeight);
    double room() const { return bottom_ - y_; }
    double repeatedHeaderHeight() const;

    double laterPageTop_;
    double bottom_;
    int page_ = 0;
    double y_;
    bool pageHasContent_ = false;
    std::vector<Placement> placements_;
    // Stable addresses for the placements: blocks are never moved once added.
    std::vector<std::unique_ptr<PdfBlock>> blocks_;
    const PdfBlock* repeatedHeader_ = nullptr;
};

}  // namespace mirelo::report
