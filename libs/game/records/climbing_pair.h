#pragma once
// The climbing pair's kind variables, which the leader's and the partner's
// units share (one layout for both kinds), and their common special-attribute
// block size.
#include "game/flag_bit.h"

namespace korv::game::climbing_pair {

constexpr u32 kAttrSize = 0x15C;

constexpr u32 kLeaderKind = 10;  // the kind whose sounds differ from the partner's

// Kind variables (from +0x222C), kept across states, reset at every spawn.
constexpr u32 held_shot = 0x222C;          // u32 GObj of the neutral special's ice while held, 0 none
constexpr FlagBit storm_on{0x2230, 0x80};  // the down special's effect is running
constexpr u32 x2234 = 0x2234;              // u32, only reset
constexpr u32 rope = 0x2238;               // u32 GObj of the up special's rope, 0 none
constexpr u32 x223C = 0x223C;              // the up special's words
constexpr u32 rope_anchor = 0x2240;
constexpr u32 x2244 = 0x2244;
constexpr u32 x2248 = 0x2248;
constexpr u32 lift_used = 0x224C;  // u32, 1 once this airtime's neutral special lift is given
constexpr u32 shot_drop = 0x2250;  // f32, added to the ice's spawn height

// Special attributes.
constexpr u32 attr_load_value = 0x00;  // the leader's +0x40
constexpr u32 attr_shot_lift = 0x04;
constexpr u32 attr_shot_landing = 0x08;
constexpr u32 attr_shot_x = 0x0C;
constexpr u32 attr_shot_y = 0x10;
constexpr u32 attr_storm_interval = 0xB8;
constexpr u32 attr_storm_x = 0xBC;
constexpr u32 attr_storm_y = 0xC0;
constexpr u32 attr_partner_load_value = 0xC4;   // the partner's +0x40
constexpr u32 attr_partner_death_value = 0xC8;  // the partner's +0x18B0

}  // namespace korv::game::climbing_pair
