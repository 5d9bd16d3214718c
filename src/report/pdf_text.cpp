#include "report/pdf_text.h"

#include <pango/pangocairo.h>
#include <cmath>

#include "report/pdf_fonts.h"

namespace mirelo::report {
namespace {

// Roughly the slant of a designed italic (12 degrees).
const double kSlant = std::tan(12.0 * M_PI / 180.0);

double points(int pangoUnits) {
    return static_cast<double>(pangoUnits) / PANGO_SCALE;
}

int pangoUnits(double points) {
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

// Control characters other than line breaks and tabs have no place on paper.
QByteArray printableUtf8(const QString& text) {
    QString clean = text;
    for (QChar& c : clean) {
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') &&
            c != QLatin1Char('\t')) {
            c = QLatin1Char(' ');
        }
    }
    return clean.toUtf8();
}

PangoAlignment pangoAlignment(PdfAlign align) {
    switch (align) {
        case PdfAlign::center:
            return PANGO_ALIGN_CENTER;
        case PdfAlign::right:
            return PANGO_ALIGN_RIGHT;
        case PdfAlign::left:
            break;
    }
    return PANGO_ALIGN_LEFT;
}

}  // namespace

PdfText::PdfText(PangoContext* context, const QString& text, const PdfTextStyle& style,
                 double width)
    : layout_(pango_layout_new(context), g_object_unref), style_(style) {
    PangoLayout* layout = layout_.get();
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, PdfFonts::kFamily);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);

    if (width > 0) {
        pango_layout_set_width(layout, pangoUnits(width));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    }
    pango_layout_set_alignment(layout, pangoAlignment(style.align));
    pango_layout_set_spacing(layout, pangoUnits(style.lineSpacing));
    const QByteArray utf8 = printableUtf8(text);
    pango_layout_set_text(layout, utf8.constData(), static_cast<int>(utf8.size()));

    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    width_ = width > 0 ? width : points(logical.x + logical.width);
    height_ = points(logical.y + logical.height);

    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        int top = 0;
        int bottom = 0;
        pango_layout_iter_get_line_yrange(iter, &top, &bottom);
        lines_.emplace_back(points(top), points(bottom));
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

void PdfText::paint(cairo_t* cr, double x, double y) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, style_.color.red, style_.color.green, style_.color.blue);
    if (style_.italic) {
        paintSlanted(cr, x, y);
    } else {
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout_.get());
    }
    cairo_restore(cr);
}

// The two faces have no italic, so each line is sheared about its own baseline.
void PdfText::paintSlanted(cairo_t* cr, double x, double y) const {
    PangoLayoutIter* iter = pango_layout_get_iter(layout_.get());
    do {
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double baseline = points(pango_layout_iter_get_baseline(iter));
        cairo_save(cr);
        cairo_translate(cr, x + points(logical.x), y + baseline);
        cairo_matrix_t shear;
        cairo_matrix_init(&shear, 1, 0, -kSlant, 1, 0, 0);
        cairo_transform(cr, &shear);
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
        cairo_restore(cr);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
}

}  // namespace mirelo::report
