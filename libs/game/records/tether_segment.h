#pragma once
// ItemTetherSegment, one piece of a tether or chain item: a small body with
// a position, a velocity, a stage-collision record of its own and a GObj of
// its own that draws one piece of the chain model. The five chain items
// (the Hestor tether, the Kerrath grapple, the Vimmel chain, the Brisko
// yo-yo and the Duorask string) share this layout; the records come from the
// pool item_link_alloc_data and are not cleared there.
#include "base/ints.h"
#include "game/records/coll_data.h"

namespace korv::game::tether_segment {

constexpr u32 to_tip = 0x000;        // ptr segment, one step toward the tip; 0 in the tip
constexpr u32 to_base = 0x004;       // ptr segment, one step toward the base; 0 in the base
constexpr u32 velocity = 0x008;      // Vec3, per-step displacement
constexpr u32 position = 0x014;      // Vec3, world position
constexpr u32 unused_20 = 0x020;     // 12 bytes no chain code touches
constexpr u32 flags = 0x02C;         // u8, the bits below
constexpr u32 unused_2d = 0x02D;     // 3 bytes, not used
constexpr u32 coll = 0x030;          // CollData
constexpr u32 anchor_line = 0x1CC;   // s32, stage line that carries the segment; -1 none
constexpr u32 gobj = 0x1D0;          // ptr TUL_GObj whose user data this record is
constexpr u32 anchor_joint = 0x1D4;  // ptr TUL_JObj the chain hangs from, one value per chain
constexpr u32 kSize = 0x1D8;

// Fields of coll that the chain code keeps in step or reads, as record
// offsets.
constexpr u32 coll_position = coll + coll_data::position;            // Vec3, +0x34
constexpr u32 coll_prev_position = coll + coll_data::last_position;  // Vec3, +0x4C
constexpr u32 coll_prev_position_y = coll_prev_position + 4;         // f32, +0x50
constexpr u32 coll_state_bits = coll + coll_data::state_bits;        // u8, +0x64
constexpr u32 coll_env_flags = coll + coll_data::env_flags;          // u32, +0x164
constexpr u32 coll_floor_line = coll + coll_data::floor;             // s32, +0x17C
constexpr u32 coll_left_wall_line = coll + coll_data::left_wall;     // s32, +0x190
constexpr u32 coll_right_wall_line = coll + coll_data::right_wall;   // s32, +0x1A4

// flags: one-bit fields, as bit offsets from the record's start (bit 0 =
// the top bit of the first byte), and as masks of the flags byte.
constexpr u32 extended_bit = flags * 8 + 0;              // 352: paid out, part of the visible chain
constexpr u32 stage_contact_bit = flags * 8 + 1;         // 353: the last collision step found contact
constexpr u32 contact_sound_played_bit = flags * 8 + 2;  // 354: the contact sound has played
constexpr u8 kExtended = 0x80;
constexpr u8 kStageContact = 0x40;
constexpr u8 kContactSoundPlayed = 0x20;

// The owner class field of coll's state bits (mask 0x78) gets this value
// when a segment's collision record is initialised.
constexpr u32 kCollOwnerClass = 5;

// What the collision steps return of the contact flags word.
constexpr u32 kContactFlagsMask = 0x18FFF;

constexpr i32 kNoLine = -1;

// The pool every segment comes from, and the allocator's record size.
constexpr u32 item_link_alloc_data = 0x804A0C38;

// The GObj of a segment: created with these class, link and priority, its
// user data bound under this kind.
constexpr u32 kGObjClass = 7;
constexpr u32 kGObjLink = 10;
constexpr u32 kGObjPriority = 0;
constexpr u32 kUserDataKind = 6;
constexpr u32 kGxLink = 6;

}  // namespace korv::game::tether_segment
