// Runs the Windows platform layer's portable-by-contract calls on Windows (or wine): the UTF-16
// conversion, the command-line split, and the program's resources. No test framework exists for
// this target, so it counts its own checks and ends with the usual summary line.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "host/platform.h"
#include "host/windows/resource.h"

namespace {

// Counted by check() and read by main(), which prints both and derives the exit status from
// `failed`.
int passed = 0;
int failed = 0;

// Records a failure and carries on, so one run lists all the checks that fail and not just the
// first.
void check(bool ok, const char* what) {
    if (ok) {
        ++passed;
    } else {
        ++failed;
        std::printf("FAILED: %s\n", what);
    }
}

using mirelo::host::platform::splitCommandLineUtf8;
using mirelo::host::platform::utf16ToUtf8;
using Arguments = std::vector<std::string>;

// Conversion is all or nothing: one unpaired surrogate empties the whole result, even when the
// characters around it are valid. An empty result therefore does not tell null, empty and
// malformed input apart.
void checkUtf16ToUtf8() {
    check(utf16ToUtf8(nullptr).empty(), "null gives an empty text");
    check(utf16ToUtf8(u"").empty(), "an empty text stays empty");
    check(utf16ToUtf8(u"plain") == "plain", "ASCII passes unchanged");
    check(utf16ToUtf8(u"Configura\u00e7\u00e3o") == "Configura\xc3\xa7\xc3\xa3o",
          "accented letters become two bytes each");
    check(utf16ToUtf8(u"\U0001F642") == "\xf0\x9f\x99\x82", "a surrogate pair becomes four bytes");
    // 0xD83D needs a low surrogate, 0xDC00 to 0xDFFF, right after it; `b` is none. The arrays are
    // spelled out by code unit and end in 0, as the function takes a terminated string.
    const char16_t loneHigh[] = {u'a', 0xD83D, u'b', 0};
    check(utf16ToUtf8(loneHigh).empty(), "an unpaired high surrogate gives an empty text");
    const char16_t loneLow[] = {0xDE42, 0};
    check(utf16ToUtf8(loneLow).empty(), "an unpaired low surrogate gives an empty text");
    const char16_t highAtEnd[] = {u'x', 0xD83D, 0};
    check(utf16ToUtf8(highAtEnd).empty(), "a high surrogate at the end gives an empty text");
}

void checkCommandLineSplit() {
    check(splitCommandLineUtf8(L"mirelo_apk.exe").empty(), "the program path is left out");
    check(splitCommandLineUtf8(L"\"C:\\Program Files\\Mirelo\\mirelo_apk.exe\" --data-dir "
                               L"\"C:\\Users\\Ana Lu\\dados\" --version") ==
              Arguments{"--data-dir", "C:\\Users\\Ana Lu\\dados", "--version"},
          "quoted arguments keep their spaces, in order");
    // The raw argument is a, three backslashes, a quote, b. Before a quote, each pair of
    // backslashes gives one backslash and an odd one left over makes the quote literal, so three
    // give one backslash and a quote. The bare pair of quotes at the end still counts as an
    // argument.
    check(
        splitCommandLineUtf8(L"app.exe a\\\\\\\"b \"c d\" \"\"") == Arguments{"a\\\"b", "c d", ""},
        "escaped quotes and empty quoted arguments follow the system's rules");
    check(splitCommandLineUtf8(L"app.exe --data-dir C:\\Dados\\Jo\u00e3o") ==
              Arguments{"--data-dir", "C:\\Dados\\Jo\xc3\xa3o"},
          "arguments arrive in UTF-8");
    // The broken argument keeps its place as an empty string and does not vanish, so the positions
    // of the others stay right.
    const wchar_t broken[] = {L'a', L'p', L'p', L' ', L'o', L'k', L' ', 0xD800, L'x', 0};
    check(splitCommandLineUtf8(broken) == Arguments{"ok", ""},
          "an argument that cannot be converted arrives empty");
}

// Looks up one named string in the version block and returns an empty text when it is absent,
// which then fails the caller's comparison. The value found points into `block`, so it is copied
// into the returned string.
std::wstring versionString(const std::vector<char>& block, const wchar_t* name) {
    std::wstring query = L"\\StringFileInfo\\040904b0\\";
    query += name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) {
        return {};
    }
    return static_cast<const wchar_t*>(value);
}

void checkResources() {
    for (int size : {16, 32, 48, 256}) {
        // Loaded without LR_SHARED, so the handle belongs to this code and has to be destroyed
        // below.
        HANDLE icon = LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(MIRELO_PROGRAM_ICON),
                                 IMAGE_ICON, size, size, 0);
        check(icon != nullptr, "the program icon loads at 16, 32, 48 and 256 pixels");
        if (icon != nullptr) {
            DestroyIcon(static_cast<HICON>(icon));
        }
    }

    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    // Asks about the running program's own file, so the resources checked are those linked into
    // this executable.
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<char> block(size);
    check(size > 0 && GetFileVersionInfoW(path, 0, size, block.data()), "version information");
    // With no version block there is nothing to query; the check above has already counted the
    // failure.
    if (size == 0) {
        return;
    }
    check(versionString(block, L"ProductVersion") == L"1.0.3+4", "product version 1.0.3+4");
    check(versionString(block, L"FileVersion") == L"1.0.3+4", "file version 1.0.3+4");
    check(versionString(block, L"ProductName") == L"mirelo_apk", "product name");
    check(versionString(block, L"OriginalFilename") == L"mirelo_apk.exe", "file name");
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // MAKELONG takes the low word first: (0, 1) is major 1, minor 0, and (4, 3) is 3 followed by
    // 4, together 1.0.3.4. The query comes first in the chain, so `fixed` is read only after it
    // succeeded.
    check(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) &&
              fixed->dwFileVersionMS == MAKELONG(0, 1) &&
              fixed->dwFileVersionLS == MAKELONG(4, 3) &&
              fixed->dwProductVersionMS == MAKELONG(0, 1) &&
              fixed->dwProductVersionLS == MAKELONG(4, 3),
          "numeric file and product version 1.0.3.4");
}

void checkColourisationMessage() {
    MSG message{};
    message.message = WM_DWMCOLORIZATIONCOLORCHANGED;
    check(mirelo::host::platform::isColourisationChange(&message),
          "the colourisation message is recognised");
    message.message = WM_PAINT;
    check(!mirelo::host::platform::isColourisationChange(&message), "other messages are not");
}

}  // namespace

// The apartment's block closes before the checks start, so it only shows that one can be made and
// released. The exit status is 1 as soon as one check failed.
int main() {
    { const mirelo::host::platform::ComApartment apartment; }
    checkUtf16ToUtf8();
    checkCommandLineSplit();
    checkResources();
    checkColourisationMessage();
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
