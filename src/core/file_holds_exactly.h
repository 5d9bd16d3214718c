#pragma once

#include <QByteArray>
#include <QString>

namespace mirelo::core {

// Whether the file at `path` holds exactly `bytes`, read in small pieces with no copy of the
// whole file kept. False when it differs, is missing, or cannot be read: the caller then reads it
// the long way, which reports why.
bool fileHoldsExactly(const QString& path, const QByteArray& bytes);

}  // namespace mirelo::core
