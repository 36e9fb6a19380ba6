#pragma once
// ResultsEnterData, the results screen's enter record: an 8-byte header and a
// copy of the match result (match_exit_info from +12).
#include "base/ints.h"

namespace korv::game::results_enter_data {

constexpr u32 kSize = 8836;
constexpr u32 match_result = 8;
constexpr u32 end_kind = 12;  // u8, the match result's +4

}  // namespace korv::game::results_enter_data
