#pragma once
// Fighter kind Kerrath: its kind variables in the Fighter record and the
// fields of its special-attribute block (through +0x2D4) that its units read.
#include "base/ints.h"

namespace korv::game::ft_kerrath {

// Kind variables, kept across states; all cleared at death.
constexpr u32 shot_item = 0x222C;        // ptr GObj, the charge shot while it sits on the arm, 0 for none
constexpr u32 stored_level = 0x2230;     // s32, the neutral special's charge, 0 up to sa::full_charge
constexpr u32 charge_effects = 0x2234;   // u32, nonzero while the charge's effects must be destroyed
constexpr u32 missile_count = 0x2238;    // s32, missiles launched by the side special
constexpr u32 grapple_item = 0x223C;     // ptr GObj
constexpr u32 grapple_counter = 0x2240;  // u8, kept by the grapple item
constexpr u32 up_special_flag = 0x2244;  // u32, 1 from the up special's entries

// The special-attribute block.
namespace sa {
constexpr u32 kSize = 0xD4;
constexpr u32 full_charge = 0x18;       // f32, charge levels of a full shot
constexpr u32 air_recoil = 0x1C;        // f32, horizontal velocity per level of an air shot
constexpr u32 frames_per_level = 0x20;  // s32
constexpr u32 air_shot_landing = 0x24;  // f32, 0.0: the plain fall after the air shot
constexpr u32 missile_ahead = 0x34;     // f32, the missile's launch point in front of part 56
// Scaled by the fighter's size when the block is rebuilt, in this order.
constexpr u32 kSizeScaled[] = {0x08, 0x78, 0x54, 0x58, 0x84, 0x88, 0x8C, 0x90, 0x94, 0x98};
}  // namespace sa

}  // namespace korv::game::ft_kerrath
