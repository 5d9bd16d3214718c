#pragma once

#include <QStringList>

namespace mirelo::core {
class TokenStore;
}  // namespace mirelo::core

namespace mirelo::ui {

// `--backup FILE` writes a backup of the data folder's data to FILE; `--restore FILE` puts the
// backup in FILE in place of the folder's data, which is kept as a copy first. No window opens;
// a failure is one line on standard error and exit code 1, and changes nothing.
int runHeadlessBackup(const QStringList& arguments, core::TokenStore& tokens);

}  // namespace mirelo::ui
