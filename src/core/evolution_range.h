#pragma once

namespace mirelo::core {

// The period a progress view covers.
enum class EvolutionRange { last7Days, last30Days, currentMonth };

}  // namespace mirelo::core
