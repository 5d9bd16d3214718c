#pragma once

#include <QString>
#include <exception>

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

// What a routine screen shows when an operation fails: the text of a refusal's key, or the
// fixed "could not be saved on this device" text for anything else (a save that failed).
QString taskFailureText(const core::CopyText& lookup, const std::exception& error);

}  // namespace mirelo::ui
