#pragma once

#include <QByteArray>
#include <QFileDevice>

namespace mirelo::core {

// Writes every byte, asking again after a short write: the second attempt is the one that
// fails with the system's reason (a full disk, a file size limit), which the short write
// leaves unset. `file` should be unbuffered, so that the failure shows here and not in a
// later flush. False on failure, with the reason in file.errorString().
bool writeWhole(QFileDevice& file, const QByteArray& bytes);

}  // namespace mirelo::core
