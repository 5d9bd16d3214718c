#include "report/pdf_text.h"

#include <pango/pangocairo.h>
#include <QTextBoundaryFinder>
#include <cmath>
#include <vector>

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

// Runs longer than this without a break opportunity are laid out in pieces of about kPiece.
constexpr qsizetype kLongRun = 64;
constexpr qsizetype kPiece = 32;

// Control characters other than line breaks and tabs have no place on paper.
QString printable(const QString& text) {
    QString clean = text;
    for (QChar& c : clean) {
        if (c.category() == QChar::Other_Control && c != QLatin1Char('\n') &&
            c != QLatin1Char('\t')) {
            c = QLatin1Char(' ');
        }
    }
    return clean;
}

// Where the long unbroken runs of `text` (a URL, a pasted hash, a row of emoji) are cut into
// pieces, always between two whole characters.
std::vector<qsizetype> pieceStarts(const QString& text) {
    std::vector<qsizetype> starts;
    QTextBoundaryFinder lines(QTextBoundaryFinder::Line, text);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype runStart = 0;
    for (qsizetype end = lines.toNextBoundary(); end != -1; end = lines.toNextBoundary()) {
        for (qsizetype at = runStart; end - at > kLongRun;) {
            graphemes.setPosition(at + kPiece);
            if (!graphemes.isAtBoundary() && graphemes.toNextBoundary() == -1) {
                break;
            }
            at = graphemes.position();
            if (at >= end) {
                break;
            }
            starts.push_back(at);
        }
        runStart = end;
    }
    return starts;
}

// Pango measures a run without break opportunities from the wrap point to the run's end at every
// line, which takes quadratic time. Each piece of a long run is made an item of its own by a
// neutral attribute; shaping still sees the neighbouring characters, so joined scripts stay
// joined, and a piece may still be cut anywhere to wrap at the edge.
PangoAttrList* pieceAttributes(const QString& text, const QByteArray& utf8) {
    const std::vector<qsizetype> starts = pieceStarts(text);
    if (starts.empty()) {
        return nullptr;
    }
    PangoAttrList* attributes = pango_attr_list_new();
    std::vector<qsizetype> bytes;
    qsizetype previous = 0;
    qsizetype byte = 0;
    for (qsizetype start : starts) {
        byte += QStringView(text).mid(previous, start - previous).toUtf8().size();
        previous = start;
        bytes.push_back(byte);
    }
    bytes.push_back(utf8.size());
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        PangoAttribute* piece = pango_attr_fallback_new(TRUE);
        piece->start_index = static_cast<guint>(bytes[i]);
        piece->end_index = static_cast<guint>(bytes[i + 1]);
        pango_attr_list_insert(attributes, piece);
    }
    return attributes;
}

// A joiner or a variation selector draws no glyph, and text mapped to no glyph drops out of the
// PDF's text. Joined to the cluster of the glyph before it, it stays in, so an emoji sequence
// copies out as it was typed. Left-to-right runs only: there glyphs are in logical order.
void keepInvisibleCharactersInText(PangoLayout* layout) {
    const char* text = pango_layout_get_text(layout);
    for (GSList* line = pango_layout_get_lines(layout); line != nullptr; line = line->next) {
        for (GSList* run = static_cast<PangoLayoutLine*>(line->data)->runs; run != nullptr;
             run = run->next) {
            const PangoGlyphItem* item = static_cast<PangoGlyphItem*>(run->data);
            if (item->item->analysis.level % 2 != 0) {
                continue;
            }
            PangoGlyphString* glyphs = item->glyphs;
            for (int i = 1; i < glyphs->num_glyphs; ++i) {
                PangoGlyphInfo& glyph = glyphs->glyphs[i];
                if (glyph.glyph != PANGO_GLYPH_EMPTY || !glyph.attr.is_cluster_start) {
                    continue;
                }
                const gunichar c =
                    g_utf8_get_char(text + item->item->offset + glyphs->log_clusters[i]);
                if (g_unichar_type(c) == G_UNICODE_FORMAT || (c >= 0xFE00 && c <= 0xFE0F)) {
                    glyphs->log_clusters[i] = glyphs->log_clusters[i - 1];
                    glyph.attr.is_cluster_start = 0;
                }
            }
        }
    }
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
    // The context names Roboto and the fallback families after it.
    PangoFontDescription* font =
        pango_font_description_copy(pango_context_get_font_description(context));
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
    const QString clean = printable(text);
    const QByteArray utf8 = clean.toUtf8();
    pango_layout_set_text(layout, utf8.constData(), static_cast<int>(utf8.size()));
    if (PangoAttrList* pieces = width > 0 ? pieceAttributes(clean, utf8) : nullptr) {
        pango_layout_set_attributes(layout, pieces);
        pango_attr_list_unref(pieces);
    }

    keepInvisibleCharactersInText(layout);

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

// Line by line, so that a page prints only its own lines. The two faces have no italic, so an
// italic line is sheared about its own baseline.
void PdfText::paint(cairo_t* cr, double x, double y, const PdfSpan& span) const {
    cairo_save(cr);
    cairo_set_source_rgb(cr, style_.color.red, style_.color.green, style_.color.blue);
    PangoLayoutIter* iter = pango_layout_get_iter(layout_.get());
    do {
        int top = 0;
        int bottom = 0;
        pango_layout_iter_get_line_yrange(iter, &top, &bottom);
        if (!span.showsLine(points(top), points(bottom))) {
            continue;
        }
        PangoRectangle logical;
        pango_layout_iter_get_line_extents(iter, nullptr, &logical);
        const double baseline = points(pango_layout_iter_get_baseline(iter));
        cairo_save(cr);
        cairo_translate(cr, x + points(logical.x), y + baseline);
        if (style_.italic) {
            cairo_matrix_t shear;
            cairo_matrix_init(&shear, 1, 0, -kSlant, 1, 0, 0);
            cairo_transform(cr, &shear);
        }
        cairo_move_to(cr, 0, 0);
        pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
        cairo_restore(cr);
    } while (pango_layout_iter_next_line(iter));
    pango_layout_iter_free(iter);
    cairo_restore(cr);
}

}  // namespace mirelo::report
