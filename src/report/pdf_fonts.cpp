#include "report/pdf_fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <QDir>
#include <QFileInfo>

#include "report/pdf_export_error.h"

namespace mirelo::report {
namespace {

void addFontFile(FcConfig* config, const QString& path) {
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable()) {
        throw PdfExportError(QStringLiteral("The font file %1 is missing or cannot be read")
                                 .arg(QDir::toNativeSeparators(path)));
    }
    const QByteArray encoded = QFile::encodeName(file.absoluteFilePath());
    const FcFontSet* before = FcConfigGetFonts(config, FcSetApplication);
    const int known = before == nullptr ? 0 : before->nfont;
    // A file that holds no font is scanned without complaint; only the count tells.
    const bool added =
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(encoded.constData()));
    const FcFontSet* after = FcConfigGetFonts(config, FcSetApplication);
    if (!added || after == nullptr || after->nfont <= known) {
        throw PdfExportError(QStringLiteral("The font file %1 is not a usable font")
                                 .arg(QDir::toNativeSeparators(path)));
    }
}

}  // namespace

PdfFonts::PdfFonts(const QString& fontDir) : config_(FcConfigCreate()) {
    if (config_ == nullptr) {
        throw PdfExportError(QStringLiteral("The font configuration could not be created"));
    }
    try {
        const QDir dir(fontDir);
        addFontFile(config_, dir.filePath(QString::fromLatin1(kRegularFile)));
        addFontFile(config_, dir.filePath(QString::fromLatin1(kBoldFile)));
    } catch (...) {
        FcConfigDestroy(config_);
        throw;
    }
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // The font map takes its own reference to the configuration.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
}

PdfFonts::~PdfFonts() {
    g_object_unref(fontMap_);
    FcConfigDestroy(config_);
}

PangoContext* PdfFonts::createContext() const {
    PangoContext* context = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_round_glyph_positions(context, FALSE);
    return context;
}

}  // namespace mirelo::report
