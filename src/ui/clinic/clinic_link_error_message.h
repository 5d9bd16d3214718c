#pragma once

#include <QString>
#include <exception>

namespace mirelo::core {
class CopyText;
}  // namespace mirelo::core

namespace mirelo::ui {

// The message a failed link attempt shows, chosen by the kind of failure alone: no text from the
// server or from the failure itself ever reaches the person.
QString clinicLinkErrorMessage(const std::exception_ptr& failure, const core::CopyText& copy);

}  // namespace mirelo::ui
