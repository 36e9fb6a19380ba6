#pragma once
// ftMapping_list, the game's table from a character id to its fighter kinds:
// 33 entries of three bytes, indexed without a bound check.
#include "base/ints.h"

namespace korv::game::ft_mapping {

constexpr u32 kAddress = 0x803BCDE0;  // `ftMapping_list`
constexpr u32 kEntrySize = 3;

inline constexpr u32 entry(u32 character) { return kAddress + kEntrySize * character; }

constexpr u32 kind = 0;        // s8, the first fighter's kind
constexpr u32 sub_kind = 1;    // s8, the second fighter's kind; 0xFF = none
constexpr u32 sub_sleeps = 2;  // u8: 0 a partner beside the first, else an alternate form created asleep

constexpr u8 kNoKind = 0xFF;

}  // namespace korv::game::ft_mapping
