#pragma once
// The fighter kind Quiralle's own words of the Fighter record (its kind
// variables, from +0x222C) and its special attribute block as more than one
// of its units read it. Offsets are Fighter offsets.
#include "base/ints.h"

namespace korv::game::ft_quiralle {

// Kind variables.
constexpr u32 fire_item = 0x222C;  // ptr GObj, the side special's live fire, 0 when none

// The fire's release, stored by the side special at +0x21E4 and +0x21DC
// while a fire is out.
inline constexpr u32 ftQr_Init_801393AC = 0x801393AC;

// Side-special states that the fire's queries test.
inline constexpr u32 kSideLoop = 344, kSideEnd = 345, kAirSideLoop = 347, kAirSideEnd = 348;

// Special attribute block.
constexpr u32 attr_size = 0xA8;

}  // namespace korv::game::ft_quiralle
