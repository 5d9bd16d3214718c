#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>
#include <set>
#include <utility>

typedef struct _FcCharSet FcCharSet;
typedef struct _FcConfig FcConfig;
typedef struct _PangoContext PangoContext;
typedef struct _PangoFontMap PangoFontMap;

namespace mirelo::report {

struct PdfFallbackFace;

// A font configuration of its own: the two Roboto files of the given folder, then only the
// fallback faces that the report's texts need, so no other font on the machine can stand in.
class PdfFonts {
  public:
    static constexpr const char* kFamily = "Roboto";
    static constexpr const char* kRegularFile = "Roboto-Regular.ttf";
    static constexpr const char* kBoldFile = "Roboto-Bold.ttf";

    // Throws PdfExportError when a Roboto file is missing or is not a readable font. The
    // fallback faces are looked for in `fallbackFolders`, in order.
    PdfFonts(const QString& fontDir, QStringList fallbackFolders);
    ~PdfFonts();
    PdfFonts(const PdfFonts&) = delete;
    PdfFonts& operator=(const PdfFonts&) = delete;

    // Loads the fallback faces for the characters of `text` that Roboto lacks, in the bold weight
    // when `bold`. A face that is not installed is left out: its characters print as boxes.
    // Call it for every text before createContext().
    void cover(const QString& text, bool bold);

    // A layout context for PDF points: no hinting, no rounding of glyph positions, Roboto first
    // and then the fallback families in the order they were loaded.
    PangoContext* createContext() const;

  private:
    void load(const PdfFallbackFace& face, bool bold);

    FcConfig* config_ = nullptr;
    PangoFontMap* fontMap_ = nullptr;
    FcCharSet* robotoChars_ = nullptr;
    QStringList fallbackFolders_;
    std::set<std::pair<const PdfFallbackFace*, bool>> tried_;
    QByteArrayList families_;
    QByteArrayList lastResortFamilies_;
};

}  // namespace mirelo::report
