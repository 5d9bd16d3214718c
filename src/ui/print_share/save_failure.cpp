#include "ui/print_share/save_failure.h"

#include <QFileInfo>
#include <cerrno>

namespace mirelo::ui {

QString saveFailureKey(int systemError, const QString& folder) {
    switch (systemError) {
        case EACCES:
        case EPERM:
        case EROFS:
            return QStringLiteral("pdfSaveNoPermission");
        case ENOSPC:
#ifdef EDQUOT
        case EDQUOT:
#endif
            return QStringLiteral("pdfSaveNoSpace");
        case ENOENT:
        case ENOTDIR:
            return QStringLiteral("pdfSaveNoFolder");
        default:
            break;
    }
    // Where the system gave no number it knows, what the folder is now still tells.
    const QFileInfo info(folder);
    if (!info.isDir()) {
        return QStringLiteral("pdfSaveNoFolder");
    }
    if (!info.isWritable()) {
        return QStringLiteral("pdfSaveNoPermission");
    }
    return QStringLiteral("pdfSaveFailed");
}

}  // namespace mirelo::ui
