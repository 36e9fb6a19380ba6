#pragma once
// The copying fighter kind's own words of the Fighter record (its kind
// variables, from +0x222C) and the fields of its special attribute block
// that more than one of its units read. Offsets are Fighter offsets.
#include "base/ints.h"
#include "game/flag_bit.h"

namespace korv::game::puvel {

inline constexpr u32 kKind = 4;  // the kind's own number; as a copied kind: no copy

// Kind variables.
constexpr u32 hammer = 0x222C;              // ptr GObj, the drawn side-special hammer item
constexpr u32 stone_look = 0x2230;          // s32, 1..5
constexpr FlagBit copy_keep{0x2234, 0x80};  // a copied ability is kept when hit or swallowed
constexpr u32 copied_kind = 0x2238;         // u32, kKind for none
constexpr u32 hat_joint = 0x223C;           // ptr JObj, the plain hat
constexpr u32 hat_set = 0x2240;             // {u32 count, ptr array}: the hat's display objects
constexpr u32 hat_objects = 0x2244;         // ptr, pool record of display-object pointers
constexpr u32 hat_set2 = 0x2248;            // {u32 count, ptr array}: a skinned hat's second set
constexpr u32 hat_objects2 = 0x224C;        // ptr, its pool record
constexpr u32 hat_parts_state = 0x2250;     // the hat's part-group state
constexpr u32 hat_part_table = 0x226C;      // u32, kind 24's hat parts table
constexpr u32 hat_tex_anims = 0x2270;       // the skinned hat's texture-animation list
constexpr u32 bounce_countdown = 0x228C;    // s32
constexpr u32 air_boost_used = 0x2290;      // u32, 1 once the air side special has lifted

// Special attribute block.
constexpr u32 attr_size = 0x424;

}  // namespace korv::game::puvel
