#pragma once

#include <QByteArray>
#include <QString>

namespace mirelo::core {

// Replaces `path` whole (temporary file, flush, rename, folder flush), readable by the user only;
// a link is followed, and a file made read-only is refused. Makes `folder` first when it is
// missing, user-only too. Throws std::runtime_error with the reason.
void writeFileAtomically(const QString& folder, const QString& path, const QByteArray& bytes);

}  // namespace mirelo::core
