#pragma once

#include <QString>
#include <QStringList>

namespace mirelo::core {
class TokenStore;
}

namespace mirelo::report {

// `--export-pdf FILE [--data-dir DIR]`: loads the saved state as the app does (nothing is
// uploaded), writes the progress report of this moment to FILE in the stored language and
// returns 0, printing nothing. On any failure: one line on standard error, FILE untouched, 1.
// Needs a running Q(Core)Application; `tokens` should be the real secret store, so that the
// load can move a token left in an old document into it.
int runHeadlessExport(const QStringList& arguments, core::TokenStore& tokens,
                      const QString& fontDir);

}  // namespace mirelo::report
