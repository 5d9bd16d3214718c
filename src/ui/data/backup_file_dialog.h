#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

#include "core/copy_text.h"

class QWidget;

namespace mirelo::ui {

// Asks where to save a backup (`forSaving`) or which backup to read; empty when cancelled.
QCoro::Task<QString> chooseBackupFile(QWidget* context, bool forSaving, QString suggestedPath,
                                      core::CopyText lookup);

}  // namespace mirelo::ui
