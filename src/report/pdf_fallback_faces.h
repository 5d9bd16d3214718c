#pragma once

#include <QString>
#include <QStringList>

namespace mirelo::report {

// A face the report borrows for characters that Roboto lacks. Files are named as Debian's font
// packages install them, relative to a font folder.
struct PdfFallbackFace {
    const char* regularFile;
    const char* boldFile;  // nullptr when the family has a single weight
    int faceIndex;         // the face inside a font collection (.ttc)
    // Symbols draw a few letters of other scripts too: such a face comes after every script face.
    bool lastResort = false;
};

// Which fallback face serves a character, and where the faces are looked for.
class PdfFallbackFaces {
  public:
    // The face for `codePoint`, or nullptr when none serves it. A text that holds Hangul or kana
    // takes the Korean or Japanese forms of the ideographs; `cjkForText` is that choice.
    static const PdfFallbackFace* forCodePoint(char32_t codePoint,
                                               const PdfFallbackFace* cjkForText);
    // The CJK face that suits the ideographs of `text`.
    static const PdfFallbackFace* cjkFaceFor(const QString& text);
    // The folders searched, in order: a `fonts` folder next to the program (for a build that ships
    // the faces) and the system's font folder, where Debian's packages put them.
    static QStringList defaultFolders();
};

}  // namespace mirelo::report
