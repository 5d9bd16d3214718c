/*
 * Keeps a private Fontconfig set and a Pango font map that reads from it. The constructor loads
 * both Roboto files and remembers which characters the regular one has; cover() compares texts
 * with that set and load() adds a fallback face where one is needed. Missing Roboto files throw,
 * while missing fallback faces are passed over. createContext() then turns the collected family
 * names into an ordered list, so covering has to be finished first.
 */
#include "report/pdf_fonts.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <QDir>
#include <QFileInfo>
#include <vector>

#include "report/pdf_export_error.h"
#include "report/pdf_fallback_faces.h"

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
    // The application set may not exist before the first file is added; that counts as zero fonts.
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

// Marks and format characters that draw nothing by themselves (joiners, variation selectors).
bool drawsNothing(char32_t c) {
    const QChar::Category category = QChar::category(c);
    // Variation selectors are classed as marks, so the category tests miss them and their ranges
    // are listed. Without this check, a joiner missing from Roboto would load the symbol face for
    // nothing.
    return category == QChar::Other_Format || category == QChar::Other_Control ||
           category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

}  // namespace

PdfFonts::PdfFonts(const QString& fontDir, QStringList fallbackFolders)
    : config_(FcConfigCreate()), fallbackFolders_(std::move(fallbackFolders)), families_{kFamily} {
    if (config_ == nullptr) {
        throw PdfExportError(QStringLiteral("The font configuration could not be created"));
    }
    // The destructor does not run when a constructor throws, so the configuration is released by
    // hand here.
    try {
        const QDir dir(fontDir);
        addFontFile(config_, dir.filePath(QString::fromLatin1(kRegularFile)));
        addFontFile(config_, dir.filePath(QString::fromLatin1(kBoldFile)));
    } catch (...) {
        FcConfigDestroy(config_);
        throw;
    }
    FcCharSet* chars = nullptr;
    const FcFontSet* roboto = FcConfigGetFonts(config_, FcSetApplication);
    // fonts[0] is the regular Roboto, added first to an empty configuration. Its characters stand
    // for both weights.
    if (FcPatternGetCharSet(roboto->fonts[0], FC_CHARSET, 0, &chars) == FcResultMatch) {
        // The set found belongs to the pattern; the copy gives this object a reference of its own,
        // released in the destructor.
        robotoChars_ = FcCharSetCopy(chars);
    }
    // The FreeType backend is requested by name because the Fontconfig calls on this map need it,
    // and a platform's default map may be of another kind.
    fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
    // The font map takes its own reference to the configuration.
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), config_);
}

PdfFonts::~PdfFonts() {
    g_object_unref(fontMap_);
    if (robotoChars_ != nullptr) {
        FcCharSetDestroy(robotoChars_);
    }
    FcConfigDestroy(config_);
}

void PdfFonts::cover(const QString& text, bool bold) {
    std::vector<const PdfFallbackFace*> needed;
    const PdfFallbackFace* cjk = nullptr;
    bool cjkChosen = false;
    for (const char32_t c : text.toUcs4()) {
        // If Roboto's character set could not be read, all characters that draw something count as
        // missing.
        if (drawsNothing(c) || (robotoChars_ != nullptr && FcCharSetHasChar(robotoChars_, c))) {
            continue;
        }
        // The choice is made from the whole text at its first missing character, and once only.
        // Text that Roboto covers fully skips that scan.
        if (!cjkChosen) {
            cjk = PdfFallbackFaces::cjkFaceFor(text);
            cjkChosen = true;
        }
        const PdfFallbackFace* face = PdfFallbackFaces::forCodePoint(c, cjk);
        if (face != nullptr && !tried_.contains({face, bold})) {
            load(*face, bold);
        }
    }
}

void PdfFonts::load(const PdfFallbackFace& face, bool bold) {
    // Recorded before the search, so a face that is not installed is looked for once per weight
    // and not again for each character.
    tried_.insert({&face, bold});
    // A family with a single weight serves bold text with its regular file.
    const char* file = bold && face.boldFile != nullptr ? face.boldFile : face.regularFile;
    // The first folder with a usable file wins; a missing or unreadable one moves the search on.
    // If none works, the family lists stay as they are.
    for (const QString& folder : std::as_const(fallbackFolders_)) {
        const QString path = QDir(folder).filePath(QString::fromLatin1(file));
        if (!QFileInfo(path).isFile()) {
            continue;
        }
        // Only the one face is read: a collection holds several large ones.
        int faces = 0;
        const QByteArray encoded = QFile::encodeName(path);
        FcPattern* pattern =
            FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(encoded.constData()),
                            static_cast<unsigned>(face.faceIndex), nullptr, &faces);
        FcChar8* family = nullptr;
        // The order matters: the family is read only from a real pattern, and the pattern is added
        // only once it has a name. After a successful add the font set owns it; otherwise it is
        // destroyed below.
        if (pattern == nullptr ||
            FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch ||
            !FcFontSetAdd(FcConfigGetFonts(config_, FcSetApplication), pattern)) {
            if (pattern != nullptr) {
                FcPatternDestroy(pattern);
            }
            continue;
        }
        // Copies the name, which otherwise belongs to the pattern.
        const QByteArray name = reinterpret_cast<const char*>(family);
        QByteArrayList& list = face.lastResort ? lastResortFamilies_ : families_;
        // Regular and bold files can share a family name, which is listed once.
        if (!list.contains(name)) {
            list.append(name);
        }
        return;
    }
}

// Returns a new reference that the caller has to release.
PangoContext* PdfFonts::createContext() const {
    // load() adds patterns straight to the font set, so Pango has to be told to drop what it
    // cached.
    pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(fontMap_));
    PangoContext* context = pango_font_map_create_context(fontMap_);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context, options);
    cairo_font_options_destroy(options);
    // At 72 dots per inch one point equals one PDF unit, so a size of 10 is 10 units on the page.
    pango_cairo_context_set_resolution(context, 72.0);
    pango_context_set_round_glyph_positions(context, FALSE);
    PangoFontDescription* font = pango_font_description_new();
    // Pango tries the families from left to right. Last-resort faces are joined at the end,
    // whenever they were loaded, so symbol fonts cannot take letters from a script's own face.
    pango_font_description_set_family(font,
                                      (families_ + lastResortFamilies_).join(',').constData());
    pango_context_set_font_description(context, font);
    pango_font_description_free(font);
    return context;
}

}  // namespace mirelo::report
