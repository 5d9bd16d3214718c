#pragma once

// The few operating-system calls the host needs that Qt does not make for it. Qt-free, so the
// Windows side builds and runs on its own. One implementation per platform: platform_win32.cpp
// on Windows, platform_posix.cpp elsewhere.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mirelo::host::platform {

// A native top-level window handle (HWND on Windows), as Qt's WId hands it out.
using NativeWindow = std::uintptr_t;

// Makes standard output and error reach a console: the parent process's when there is one, else
// a console of its own when a debugger is attached. A program started from a terminal on POSIX
// already has its streams.
void attachConsole();

// The main thread's single-threaded COM apartment, for as long as this object lives.
class ComApartment {
  public:
    ComApartment();
    // Windows leaves the apartment here; elsewhere it does nothing.
    ~ComApartment();  // NOLINT(performance-trivially-destructible)
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

  private:
    bool entered_ = false;
};

// The program's arguments in UTF-8 without the program path. Windows reads the process's own
// wide command line and ignores argc/argv; an argument that cannot be converted becomes "".
std::vector<std::string> commandLineArgumentsUtf8(int argc, char** argv);

#ifdef _WIN32
// Splits a command line by the system's rules and converts each argument after the first (the
// program). Empty when the line cannot be split.
std::vector<std::string> splitCommandLineUtf8(const wchar_t* commandLine);
#endif

// Strict UTF-16 to UTF-8: null, an empty text and any invalid text (an unpaired surrogate) give "".
std::string utf16ToUtf8(const char16_t* text);

// True when the user's app theme asks for a dark title bar. No value (nothing stored) leaves the
// system's default look; 0 means dark, anything else light.
inline std::optional<bool> darkTitleBarFor(std::optional<std::uint32_t> appsUseLightTheme) {
    if (!appsUseLightTheme) {
        return std::nullopt;
    }
    return *appsUseLightTheme == 0;
}

// Gives the window's title bar the user's app theme (light or dark).
void applyTitleBarTheme(NativeWindow window);

// True for the native message that says the desktop's colourisation changed, after which the
// title-bar theme is read again. `message` is what Qt hands to QWidget::nativeEvent.
bool isColourisationChange(const void* message);

// Puts the program's own icon on the window's title bar and task-bar button.
void applyProgramIcon(NativeWindow window);

}  // namespace mirelo::host::platform
