#pragma once

#include <QString>
#include <QStringList>

namespace mirelo::core {
class TokenStore;
}

namespace mirelo::report {

class ProgressReportWriter;

// `--export-pdf FILE [--data-dir DIR]`: reads the saved state as the app does, without writing
// it (a past day is closed and old entries dropped in memory only; nothing is uploaded), writes
// the progress report of this moment to FILE in the stored language and returns 0, printing
// nothing. On any failure, saved data that cannot be read included: one line on standard
// error, FILE untouched, 1 (so too without a `writer`). Needs a running Q(Core)Application.
int runHeadlessExport(const QStringList& arguments, core::TokenStore& tokens,
                      const ProgressReportWriter* writer, const QString& fontDir);

}  // namespace mirelo::report
