#pragma once

#include <QString>

namespace mirelo::ui {

// The catalogue text that tells, in the person's language, why a file could not be saved in
// `folder`, from the system's error number (errno) of the failed step; 0 when unknown.
QString saveFailureKey(int systemError, const QString& folder);

}  // namespace mirelo::ui
