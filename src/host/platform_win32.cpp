/*
 * Provides the host's platform calls on Windows. attachConsole() connects the output streams,
 * ComApartment pairs entering COM with leaving it, and the argument functions split the process's
 * command line and convert each piece with utf16ToUtf8(). The window functions read the theme
 * setting from the registry on each call and pass it to the window manager, or send the window its
 * icons. When the system refuses a request they fall back to an empty or unchanged result and
 * raise no error.
 */
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0A00
#endif

#include <windows.h>
// The headers below need windows.h first.
#include <dwmapi.h>
#include <io.h>
#include <objbase.h>
#include <shellapi.h>

#include <climits>
#include <cstdio>
#include <cwchar>
#include <iostream>

#include "host/platform.h"
#include "host/windows/resource.h"

namespace mirelo::host::platform {

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD kImmersiveDarkModeAttribute = 20;
constexpr const wchar_t* kPersonalizeKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t* kAppsUseLightTheme = L"AppsUseLightTheme";

HWND toHandle(NativeWindow window) {
    return reinterpret_cast<HWND>(window);
}

// A GUI program starts with no standard streams; after attaching to a console they still point
// nowhere unless the parent redirected them, which must be kept.
void reopenUnconnectedStream(FILE* stream) {
    // A negative descriptor or a handle of -1 marks a stream connected to nothing. Output sent to
    // a file or a pipe has a real handle and is left alone.
    if (_fileno(stream) >= 0 && _get_osfhandle(_fileno(stream)) != -1) {
        return;
    }
    FILE* reopened = nullptr;
    freopen_s(&reopened, "CONOUT$", "w", stream);
}

// A console of the program's own, for a debugging session started without one.
void attachDebugConsole() {
    // Fails when the process already has a console, and then the streams stay as they are.
    if (!AllocConsole()) {
        return;
    }
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
        _dup2(_fileno(stdout), 1);
    }
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
        _dup2(_fileno(stdout), 2);
    }
    std::ios::sync_with_stdio();
}

std::optional<std::uint32_t> readAppsUseLightTheme() {
    DWORD value = 0;
    DWORD size = sizeof(value);
    // The type filter makes a value that is not a DWORD fail just as a missing one does, so both
    // end as "nothing stored".
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, kAppsUseLightTheme,
                                        RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

void setWindowIcon(HWND window, WPARAM which, int widthMetric, int heightMetric) {
    // With LR_SHARED the system owns the icon and it must not be destroyed here. The size comes
    // from the system metrics, so the best match in the resource is picked.
    auto* icon = static_cast<HICON>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(MIRELO_PROGRAM_ICON), IMAGE_ICON,
                   GetSystemMetrics(widthMetric), GetSystemMetrics(heightMetric), LR_SHARED));
    // Without an icon the window keeps the one it has; sending null would remove it.
    if (icon != nullptr) {
        SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(icon));
    }
}

}  // namespace

void attachConsole() {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        reopenUnconnectedStream(stdout);
        reopenUnconnectedStream(stderr);
        // Run after the streams are reopened, to keep std::cout and std::cerr in step with stdout
        // and stderr.
        std::ios::sync_with_stdio();
    } else if (IsDebuggerPresent()) {
        attachDebugConsole();
    }
}

// Success includes the case where the thread was already in such an apartment, which also has to
// be balanced by a CoUninitialize(). If the thread has another threading model the call fails, and
// leaving would then undo someone else's entry.
ComApartment::ComApartment()
    : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}

ComApartment::~ComApartment() {
    if (entered_) {
        CoUninitialize();
    }
}

std::vector<std::string> commandLineArgumentsUtf8(int, char**) {
    return splitCommandLineUtf8(GetCommandLineW());
}

std::vector<std::string> splitCommandLineUtf8(const wchar_t* commandLine) {
    int count = 0;
    LPWSTR* split = CommandLineToArgvW(commandLine, &count);
    if (split == nullptr) {
        return {};
    }
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program. An argument that cannot be converted stays in the list as
    // "", so positions hold.
    for (int i = 1; i < count; ++i) {
        arguments.push_back(utf16ToUtf8(reinterpret_cast<const char16_t*>(split[i])));
    }
    // The array and its strings are one block, so it is freed only after the last conversion.
    LocalFree(split);
    return arguments;
}

std::string utf16ToUtf8(const char16_t* text) {
    if (text == nullptr) {
        return {};
    }
    const auto* wide = reinterpret_cast<const wchar_t*>(text);
    const std::size_t length = std::wcslen(wide);
    // The conversion takes its length as an int and treats 0 as an error, so both ends are settled
    // beforehand.
    if (length == 0 || length > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int wideLength = static_cast<int>(length);
    // The first call has no buffer and only measures. As the length is given, no closing zero is
    // counted: U+00E9 alone gives a size of 2.
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength, nullptr,
                                         0, nullptr, nullptr);
    // WC_ERR_INVALID_CHARS makes an unpaired surrogate fail with 0, where the call would otherwise
    // put in a replacement character.
    if (size <= 0) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    const int written = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, wideLength,
                                            out.data(), size, nullptr, nullptr);
    if (written != size) {
        return {};
    }
    return out;
}

void applyTitleBarTheme(NativeWindow window) {
    const std::optional<bool> dark = darkTitleBarFor(readAppsUseLightTheme());
    if (!dark) {
        return;
    }
    // The attribute is read as a 4-byte BOOL, so a C++ bool cannot be passed directly.
    const BOOL useDarkMode = *dark ? TRUE : FALSE;
    DwmSetWindowAttribute(toHandle(window), kImmersiveDarkModeAttribute, &useDarkMode,
                          sizeof(useDarkMode));
}

bool isColourisationChange(const void* message) {
    return message != nullptr &&
           static_cast<const MSG*>(message)->message == WM_DWMCOLORIZATIONCOLORCHANGED;
}

// The two icons are loaded separately, each at its own system size, so neither is scaled from the
// other.
void applyProgramIcon(NativeWindow window) {
    setWindowIcon(toHandle(window), ICON_BIG, SM_CXICON, SM_CYICON);
    setWindowIcon(toHandle(window), ICON_SMALL, SM_CXSMICON, SM_CYSMICON);
}

}  // namespace mirelo::host::platform

#endif
