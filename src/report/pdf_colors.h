/*
 * Splits packed 0xRRGGBB numbers into channel fractions from 0 to 1, the range cairo takes, and
 * gathers the report's colours as default member values.
 */
#pragma once

namespace mirelo::report {

struct PdfColor {
    double red;
    double green;
    double blue;
};

// 0x416333 gives 65/255, 99/255 and 51/255, about 0.25, 0.39 and 0.2; bits above the lowest 24 are
// ignored.
constexpr PdfColor pdfColor(unsigned rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// The report's palette.
struct PdfColors {
    PdfColor primary = pdfColor(0x416333);
    PdfColor dark = pdfColor(0x2D4824);
    PdfColor lightGreen = pdfColor(0xEDF3E9);
    PdfColor accent = pdfColor(0x9B481D);
    PdfColor accentSurface = pdfColor(0xFFEFE5);
    PdfColor accentBorder = pdfColor(0xFFB989);
    PdfColor border = pdfColor(0xDCE5D7);
    PdfColor text = pdfColor(0x1F2A1B);
    PdfColor muted = pdfColor(0x66745E);
    PdfColor lightSurface = pdfColor(0xF7F9F5);
};

}  // namespace mirelo::report
