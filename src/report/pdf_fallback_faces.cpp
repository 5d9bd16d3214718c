/*
 * Decides which font file can draw a character that Roboto lacks. A character's Unicode script is
 * looked up in a table first; CJK text, whose face depends on the whole string, is handled next,
 * and shared symbols last. PdfFonts asks cjkFaceFor() once for a text, then passes that answer to
 * forCodePoint() for its missing characters. The result names files relative to a font folder;
 * nothing here checks that they exist.
 */
#include "report/pdf_fallback_faces.h"

#include <QChar>
#include <QCoreApplication>
#include <QDir>
#include <array>
#include <utility>

namespace mirelo::report {
namespace {

// Adjacent string literals are joined by the compiler, so NOTO("Thai") names
// truetype/noto/NotoSansThai-Regular.ttf and its Bold partner. The argument has to be a literal
// for this to work.
#define NOTO(name)                                                                               \
    PdfFallbackFace {                                                                            \
        "truetype/noto/NotoSans" name "-Regular.ttf", "truetype/noto/NotoSans" name "-Bold.ttf", \
            0, false                                                                             \
    }

// PdfFonts remembers faces by address, so each one must stay a single object that lives as long as
// the program; a copy would count as another face.
constexpr PdfFallbackFace kArabic = NOTO("Arabic");
constexpr PdfFallbackFace kHebrew = NOTO("Hebrew");
constexpr PdfFallbackFace kArmenian = NOTO("Armenian");
constexpr PdfFallbackFace kGeorgian = NOTO("Georgian");
constexpr PdfFallbackFace kEthiopic = NOTO("Ethiopic");
constexpr PdfFallbackFace kDevanagari = NOTO("Devanagari");
constexpr PdfFallbackFace kBengali = NOTO("Bengali");
constexpr PdfFallbackFace kGurmukhi = NOTO("Gurmukhi");
constexpr PdfFallbackFace kGujarati = NOTO("Gujarati");
constexpr PdfFallbackFace kOriya = NOTO("Oriya");
constexpr PdfFallbackFace kTamil = NOTO("Tamil");
constexpr PdfFallbackFace kTelugu = NOTO("Telugu");
constexpr PdfFallbackFace kKannada = NOTO("Kannada");
constexpr PdfFallbackFace kMalayalam = NOTO("Malayalam");
constexpr PdfFallbackFace kSinhala = NOTO("Sinhala");
constexpr PdfFallbackFace kThai = NOTO("Thai");
constexpr PdfFallbackFace kLao = NOTO("Lao");
constexpr PdfFallbackFace kKhmer = NOTO("Khmer");
constexpr PdfFallbackFace kMyanmar = NOTO("Myanmar");

#undef NOTO

// One collection holds the ideographs in each region's forms, in this order.
constexpr const char* kCjkRegular = "opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kCjkBold = "opentype/noto/NotoSansCJK-Bold.ttc";
// The three CJK entries share both files and differ only in the face index, which selects the
// regional forms.
constexpr PdfFallbackFace kJapanese{kCjkRegular, kCjkBold, 0};
constexpr PdfFallbackFace kKorean{kCjkRegular, kCjkBold, 1};
constexpr PdfFallbackFace kSimplifiedChinese{kCjkRegular, kCjkBold, 2};

// Monochrome emoji, dingbats and other symbols; a single weight.
constexpr PdfFallbackFace kSymbols{"truetype/ancient-scripts/Symbola_hint.ttf", nullptr, 0, true};

// The array size has to follow the entries: with too few, the spare pairs would hold a null face.
constexpr std::array<std::pair<QChar::Script, const PdfFallbackFace*>, 19> kScriptFaces{{
    {QChar::Script_Arabic, &kArabic},     {QChar::Script_Hebrew, &kHebrew},
    {QChar::Script_Armenian, &kArmenian}, {QChar::Script_Georgian, &kGeorgian},
    {QChar::Script_Ethiopic, &kEthiopic}, {QChar::Script_Devanagari, &kDevanagari},
    {QChar::Script_Bengali, &kBengali},   {QChar::Script_Gurmukhi, &kGurmukhi},
    {QChar::Script_Gujarati, &kGujarati}, {QChar::Script_Oriya, &kOriya},
    {QChar::Script_Tamil, &kTamil},       {QChar::Script_Telugu, &kTelugu},
    {QChar::Script_Kannada, &kKannada},   {QChar::Script_Malayalam, &kMalayalam},
    {QChar::Script_Sinhala, &kSinhala},   {QChar::Script_Thai, &kThai},
    {QChar::Script_Lao, &kLao},           {QChar::Script_Khmer, &kKhmer},
    {QChar::Script_Myanmar, &kMyanmar},
}};

// These scripts are kept out of the table because ideographs are shared between languages and need
// the choice made for the whole text.
bool isCjkScript(QChar::Script script) {
    return script == QChar::Script_Han || script == QChar::Script_Hiragana ||
           script == QChar::Script_Katakana || script == QChar::Script_Hangul ||
           script == QChar::Script_Bopomofo;
}

// Punctuation, radicals and full-width forms that only the CJK face draws.
bool isCjkBlock(char32_t c) {
    // Script alone misses these: the ideographic comma U+3001 counts as Common, and full-width A,
    // U+FF21, as Latin.
    return (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3000 && c <= 0x303F) ||
           (c >= 0x3190 && c <= 0x33FF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF);
}

}  // namespace

const PdfFallbackFace* PdfFallbackFaces::forCodePoint(char32_t codePoint,
                                                      const PdfFallbackFace* cjkForText) {
    const QChar::Script script = QChar::script(codePoint);
    for (const auto& [candidate, face] : kScriptFaces) {
        if (candidate == script) {
            return face;
        }
    }
    // Tested before the Common case below, or CJK punctuation would be given the symbol face.
    if (isCjkScript(script) || isCjkBlock(codePoint)) {
        // A caller without a choice for its text gets the Simplified Chinese forms.
        return cjkForText != nullptr ? cjkForText : &kSimplifiedChinese;
    }
    if (script == QChar::Script_Common || script == QChar::Script_Inherited) {
        return &kSymbols;
    }
    // Scripts without an entry, such as Latin or Greek, end here, and the caller loads nothing.
    return nullptr;
}

const PdfFallbackFace* PdfFallbackFaces::cjkFaceFor(const QString& text) {
    bool kana = false;
    // toUcs4() joins surrogate pairs, so a character above U+FFFF is classified as one.
    for (const char32_t c : text.toUcs4()) {
        const QChar::Script script = QChar::script(c);
        if (script == QChar::Script_Hangul) {
            // Hangul decides at once, even after kana. Kana is only noted, because Hangul may
            // still follow; ideographs alone decide nothing and end as Simplified Chinese.
            return &kKorean;
        }
        kana = kana || script == QChar::Script_Hiragana || script == QChar::Script_Katakana;
    }
    return kana ? &kJapanese : &kSimplifiedChinese;
}

QStringList PdfFallbackFaces::defaultFolders() {
    QStringList folders;
    // The program's folder is known only once an application object exists; without one that entry
    // is skipped.
    if (QCoreApplication::instance() != nullptr) {
        folders.append(
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("fonts")));
    }
#ifndef Q_OS_WIN
    folders.append(QStringLiteral("/usr/share/fonts"));
#endif
    return folders;
}

}  // namespace mirelo::report
