#pragma once

#include <QString>

namespace mirelo::core {
class CopyText;
struct CheckInEntry;
}  // namespace mirelo::core

namespace mirelo::ui {

// "2025-03-14 - Calm": the check-in's day and its feeling's label.
QString checkInRowTitle(const core::CheckInEntry& entry, const core::CopyText& copy);
// "Energy: Medium | Stress: High | Sleep: Ok", then the trimmed note on a line of its own when
// there is one. Stored levels are catalogue keys; any other value shows as it was stored.
QString checkInRowBody(const core::CheckInEntry& entry, const core::CopyText& copy);

}  // namespace mirelo::ui
