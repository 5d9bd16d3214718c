#pragma once

#include <QString>

#include "report/pdf_colors.h"
#include "report/pdf_text.h"

typedef struct _PangoContext PangoContext;

namespace mirelo::report {

// What every part of the report is laid out with.
struct PdfLayoutKit {
    PangoContext* context;
    PdfColors colors;
    double bodyWidth;

    // `width` <= 0: the text's natural width, on one line unless it holds line breaks.
    PdfText text(const QString& content, const PdfTextStyle& style, double width) const {
        return PdfText(context, content, style, width);
    }
};

}  // namespace mirelo::report
