#pragma once

#include <QDateTime>
#include <QString>

#include "core/copy_text.h"
#include "core/document_summary.h"
#include "core/state_copies.h"

namespace mirelo::ui {

// What a copy of the data holds, in the person's language: "tasks: 4, check-ins: 2, ...".
QString copySummaryText(const core::DocumentSummary& summary, const core::CopyText& lookup);
// Why the copy was kept.
QString copyKindText(core::CopyKind kind, const core::CopyText& lookup);
// When it was kept: the long date and the time.
QString copyMomentText(const QDateTime& moment, const core::CopyText& lookup);

}  // namespace mirelo::ui
