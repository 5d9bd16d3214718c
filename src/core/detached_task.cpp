/*
 * Logs a detached task's failure as one Qt warning, adding the exception's text unless `error` is
 * null.
 */
#include "core/detached_task.h"

#include <QtDebug>

namespace mirelo::core {

void reportDetachedFailure(const char* what, const std::exception* error) {
    if (error != nullptr) {
        qWarning("%s failed: %s", what, error->what());
    } else {
        qWarning("%s failed", what);
    }
}

}  // namespace mirelo::core
