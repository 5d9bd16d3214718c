#pragma once

#include <QByteArray>
#include <QString>

namespace mirelo::core {

// Replaces `path` whole (temporary file, flush, rename), readable by the user only. Makes
// `folder` first when it is missing, user-only too. Throws std::runtime_error with the reason.
void writeFileAtomically(const QString& folder, const QString& path, const QByteArray& bytes);

}  // namespace mirelo::core
