#pragma once

#include <QString>
#include <memory>
#include <utility>
#include <vector>

#include "report/pdf_block.h"
#include "report/pdf_colors.h"

typedef struct _cairo cairo_t;
typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace mirelo::report {

enum class PdfAlign { left, center, right };

struct PdfTextStyle {
    double size = 10;
    bool bold = false;
    bool italic = false;
    PdfColor color;
    double lineSpacing = 0;  // extra points between lines
    PdfAlign align = PdfAlign::left;
};

// One paragraph laid out to a width, in points; cheap to copy.
class PdfText {
  public:
    // `width` <= 0 lays the text out on its natural width without wrapping.
    PdfText(PangoContext* context, const QString& text, const PdfTextStyle& style, double width);

    double width() const { return width_; }
    double height() const { return height_; }
    // The top and bottom of each line, from the top of the paragraph.
    const std::vector<std::pair<double, double>>& lines() const { return lines_; }
    // Paints with the top-left corner at (x, y) the lines that `span` shows, measured from the
    // paragraph's top.
    void paint(cairo_t* cr, double x, double y, const PdfSpan& span = {}) const;

  private:
    std::shared_ptr<PangoLayout> layout_;
    PdfTextStyle style_;
    double width_ = 0;
    double height_ = 0;
    std::vector<std::pair<double, double>> lines_;
};

}  // namespace mirelo::report
