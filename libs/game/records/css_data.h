#pragma once
// CssData, the enter and exit record of a character select scene and, in the
// same layout, of a stage select scene: an 8-byte header and the mode's kept
// selection (match_start::saved_setup) at +8.
#include "base/ints.h"

namespace korv::game::css_data {

constexpr u32 kSize = 328;
constexpr u32 variant = 2;      // u8, the select screen's variant
constexpr u32 exit_kind = 3;    // u8, 2 backed out (character select)
constexpr u32 ko_counts = 4;    // u32, character select: address of the KO counters
constexpr u32 stage_chosen = 4; // u8, stage select: 1 chosen, 0 backed out
constexpr u32 mode_data = 8;    // match_start::saved_setup
constexpr u8 kBackedOut = 2;

}  // namespace korv::game::css_data
