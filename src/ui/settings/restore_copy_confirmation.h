#pragma once

#include <qcoro/qcorotask.h>
#include <QString>

#include "core/copy_text.h"

class QWidget;

namespace mirelo::ui {

class AppAssets;

// Asks whether the copy of `when` (holding `copySummary`) may replace the current data (holding
// `currentSummary`), which is kept as a copy first. True only for a clear yes.
QCoro::Task<bool> confirmCopyRestore(QWidget* anchor, const AppAssets& assets,
                                     const core::CopyText& lookup, const QString& when,
                                     const QString& copySummary, const QString& currentSummary);
// The same for a backup made at `when`, which also brings its reminder choices and no clinic link.
QCoro::Task<bool> confirmBackupRestore(QWidget* anchor, const AppAssets& assets,
                                       const core::CopyText& lookup, const QString& when,
                                       const QString& backupSummary, const QString& currentSummary);

}  // namespace mirelo::ui
