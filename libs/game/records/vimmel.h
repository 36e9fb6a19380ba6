#pragma once
// The fighter kind Vimmel's own words of the Fighter record (its kind
// variables, from +0x222C) and the fields of its special attribute block
// that more than one of its units read. Offsets are Fighter offsets.
#include "base/ints.h"

namespace korv::game::vimmel {

// Kind variables.
constexpr u32 needle_count = 0x222C;      // s32, needles charged, 0..6, kept between uses
constexpr u32 held_needle_gobj = 0x2230;  // ptr GObj, the held-needle item, 0 when none
constexpr u32 chain_gobj = 0x2234;        // ptr GObj, the side special's chain item, 0 when none

inline constexpr i32 kFullCharge = 6;
inline constexpr u32 kFullChargeColour = 86;  // the colour animation of a full charge

// The clean-up that the neutral and side specials install at +0x21DC and
// +0x21E4: drop the charged needles, destroy the chain.
inline constexpr u32 ftVm_Init_80110198 = 0x80110198;

// Special attribute block (its size, and the fields read outside one unit).
constexpr u32 attr_size = 0x74;

}  // namespace korv::game::vimmel
