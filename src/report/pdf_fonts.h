#pragma once

#include <QString>
#include <memory>

typedef struct _FcConfig FcConfig;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace mirelo::report {

// A font configuration that knows only the two Roboto files of the given folder, so no other
// font on the machine can stand in for them.
class PdfFonts {
  public:
    static constexpr const char* kFamily = "Roboto";
    static constexpr const char* kRegularFile = "Roboto-Regular.ttf";
    static constexpr const char* kBoldFile = "Roboto-Bold.ttf";

    // Throws PdfExportError when a file is missing or is not a readable font.
    explicit PdfFonts(const QString& fontDir);
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // A layout context for PDF points: no hinting, no rounding of glyph positions.
    PangoContext* createContext() const;

  private:
    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
};

}  // namespace mirelo::report
