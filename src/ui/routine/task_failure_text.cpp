/*
 * Turns a caught exception into words for the user, telling a refusal from other failures by its
 * run-time type.
 */
#include "ui/routine/task_failure_text.h"

#include "core/app_state.h"
#include "core/copy_text.h"

namespace mirelo::ui {

QString taskFailureText(const core::CopyText& lookup, const std::exception& error) {
    if (const auto* refusal = dynamic_cast<const core::AppActionException*>(&error)) {
        return lookup.t(refusal->messageKey());
    }
    return lookup.t(QStringLiteral("saveFailed"));
}

}  // namespace mirelo::ui
